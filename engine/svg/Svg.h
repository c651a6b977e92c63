#pragma once
// SVG documents turned into flattened contours and triangle meshes.
// Output space: y up, origin at the centre of the viewBox, one unit per SVG user unit.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace ink::svg {

// A malformed document: the message names the file and the element (and attribute) at fault.
class SvgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    float tolerance = 0.25f;      // largest distance between a curve and its flattened form, user units
    float fringeWidth = 0.75f;    // width of the transparent anti-aliasing fringe around strokes
};

// One drawable element (path, polygon, polyline, rect, circle, ellipse) with group transforms applied.
struct Shape {
    std::string element;                           // "path", "rect", ...
    std::string id;                                // the id attribute, or empty
    std::map<std::string, std::string> attributes; // every attribute as written (data-*, class, ...)
    std::vector<std::vector<Vec2>> contours;       // flattened subpaths; closed ones do not repeat the first point
    std::vector<bool> closed;                      // one flag per contour
    std::optional<Color> fill;                     // absent for fill="none"
    std::optional<Color> stroke;                   // absent when not stroked
    float strokeWidth = 1;
    Mesh fillMesh;                                 // triangles of the fill (nonzero rule), vertex colour = fill
    Mesh strokeMesh;                               // stroke triangles plus the fringe, vertex colour = stroke

    bool HasAttribute(const std::string& name) const { return attributes.count(name) > 0; }
    std::string Attribute(const std::string& name, const std::string& fallback = {}) const;
};

struct Document {
    std::string source;      // file name or the name given to Parse
    Rect viewBox;            // as written in the file (y down)
    float width = 0, height = 0;
    std::vector<Shape> shapes;  // in document order
};

Document LoadFile(const std::string& path, const Options& options = {});
Document Parse(std::string_view text, const std::string& sourceName, const Options& options = {});

// Colour text as SVG writes it: #rgb, #rrggbb, rgb(r,g,b), a few names, "none" -> nullopt.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace ink::svg
