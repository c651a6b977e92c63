#pragma once
// Turns authored SVG content into scene objects: a design becomes a template object with one
// child per part (collider, filled mesh, colour handler), its outlines drawn above the fills.
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/VectorArt.h"

namespace game {

struct DesignBuildOptions
{
    float unitsPerSvgUnit = 0.01f;  // world size of one SVG user unit
    std::string sortingLayer = "Tattoo";
};

// The parts are the shapes marked class="part", ordered by data-part; data-exterior="1" marks an
// exterior part. Throws ink::ContentError naming the file when a part index is missing or repeated.
ink::SceneObject& BuildDesignTemplate(ink::Scene& scene, const std::shared_ptr<const ink::VectorArt>& doc,
                                      const std::string& name, ink::SceneObject* parent,
                                      const DesignBuildOptions& options = {});

// The outline of a shape as collider paths in world units (y up, centred like the document).
std::vector<std::vector<ink::Vec2>> ShapePaths(const ink::VectorShape& shape, float unitsPerSvgUnit);

}  // namespace game
