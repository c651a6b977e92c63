#pragma once
// Base of the world renderers. Sorting: sortingLayer (see SortingLayers.h), then sortingOrder,
// then depth (larger z is farther and drawn first), then creation order.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

struct SDL_Texture;

namespace ink {

class Renderer : public Component, public Drawable
{
  public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Material material;

    Color color() const { return material.color; }
    void SetColor(Color c) { material.color = c; }
    void SetColor(const std::string& property, Color c) { material.SetColor(property, c); }
    Color GetColor(const std::string& property) const { return material.GetColor(property); }

    // World-space axis-aligned bounds of what the renderer draws (zero size when it draws nothing).
    Rect bounds() const;
    // The drawn geometry in local space, as the renderer would draw it now.
    virtual Mesh LocalMesh() const = 0;

  protected:
    // Draws a local-space mesh with the material colour (and a texture for sprites).
    void DrawLocalMesh(DrawContext& context, const DrawState& state, const Mesh& mesh,
                       SDL_Texture* texture = nullptr) const;
};

}  // namespace ink
