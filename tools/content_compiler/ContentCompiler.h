#pragma once
// The content compiler: turns the source content under assets/ into the one pack the game reads.
// Pictures are parsed and made into triangles here, at build time, so the game neither parses SVG
// nor tessellates; the catalogue is checked here too, so a broken catalogue fails the build.
#include <cstddef>
#include <string>

#include "engine/content/ContentPack.h"
#include "engine/render/VectorArt.h"
#include "game/Content/Catalogue.h"

namespace content {

struct CompileOptions
{
    std::string assetDir;               // the source content (assets/)
    std::string regularFont, boldFont;  // TrueType files, from the build machine's font package
};

struct CompileReport
{
    std::size_t pictures = 0, sounds = 0, dataFiles = 0, fonts = 0;
    std::size_t sourceBytes = 0;  // of the pictures as written
    std::size_t artBytes = 0;     // of the same, compiled
};

// Every picture (*.svg), sound (*.wav) and data file (*.json) under the asset folder, by its
// path there, and the two fonts. Throws (naming the file) on a picture that does not read, a
// catalogue that does not check, a picture the catalogue names that is missing, or a design
// whose parts are not numbered 0, 1, 2 ...
ink::PackWriter CompileContent(const CompileOptions& options, CompileReport* report = nullptr);

// One picture as the pack keeps it: parsed and tessellated, with only what the game reads kept
// (the class and data-* attributes; outlines for colliders: the shapes of class "part" and those
// whose id ends in "-collider").
ink::VectorArt CompileArt(const std::string& svgText, const std::string& sourceName);

// The catalogue files of an asset folder, checked (the compiler's and the content tests' way in).
Catalogue LoadCatalogueFiles(const std::string& assetDir);

}  // namespace content
