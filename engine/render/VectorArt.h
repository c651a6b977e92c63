#pragma once
// Vector artwork as the game draws it: shapes in document order, each with its fill and stroke
// already turned into triangles, plus the outlines that colliders are made from. Made at build
// time by the content compiler (from SVG) and read back from the content pack; nothing here
// parses or tessellates.
// Space: y up, origin at the centre of the viewBox, one unit per SVG user unit.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace ink {

namespace art {
enum class FillRule { NonZero, EvenOdd };
enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

// How a stroke is drawn; widths in output units.
struct StrokeStyle
{
    float width = 1;
    LineJoin join = LineJoin::Miter;
    LineCap cap = LineCap::Butt;
    float miterLimit = 4;
};
}  // namespace art

// One drawable element with its group transforms applied.
struct VectorShape
{
    std::string element;                            // "path", "rect", ...
    std::string id;                                 // the id attribute, or empty
    std::map<std::string, std::string> attributes;  // the attributes kept (data-*, class, ...)
    std::vector<std::vector<Vec2>> contours;  // flattened subpaths; closed ones do not repeat the first point
    std::vector<bool> closed;                 // one flag per contour
    std::optional<Color> fill;                // absent when not filled; alpha includes the opacities
    std::optional<Color> stroke;              // absent when not stroked; alpha includes the opacities
    float strokeWidth = 1;                    // output units
    art::FillRule fillRule = art::FillRule::NonZero;
    art::LineJoin lineJoin = art::LineJoin::Miter;
    art::LineCap lineCap = art::LineCap::Butt;
    float miterLimit = 4;
    Mesh fillMesh;    // triangles of the fill, vertex colour = fill
    Mesh strokeMesh;  // stroke triangles plus the anti-aliasing fringe, vertex colour = stroke

    bool HasAttribute(const std::string& name) const { return attributes.count(name) > 0; }
    std::string Attribute(const std::string& name, const std::string& fallback = {}) const;
    art::StrokeStyle Stroke() const { return {strokeWidth, lineJoin, lineCap, miterLimit}; }
};

struct VectorArt
{
    std::string source;  // the file it was made from, for messages
    Rect viewBox;        // as written in the file (y down)
    float width = 0, height = 0;
    std::vector<VectorShape> shapes;  // in document order

    // Bounds of every shape's meshes (fill and stroke); an empty rect when nothing is drawn.
    Rect Bounds() const;
    // The first shape with this id, or null.
    const VectorShape* FindById(std::string_view id) const;
};

}  // namespace ink
