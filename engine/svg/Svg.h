#pragma once
// SVG documents turned into flattened contours and triangle meshes.
// Output space: y up, origin at the centre of the viewBox, one unit per SVG user unit.
//
// Drawn: path, rect, circle, ellipse, line, polyline, polygon inside g/a/svg groups, with
// transforms, presentation attributes and style="" declarations. Not drawn (skipped without
// error): defs and their contents, text, image, use, symbol, markers, clip paths and masks;
// dashes and <style> sheets are ignored. A gradient or pattern fill needs a fallback colour
// ("url(#g) red") or the document is refused.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/render/VectorArt.h"

namespace ink::svg {

// A malformed document: the message names the file and the element (and attribute) at fault.
class SvgError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

struct Options
{
    float tolerance = 0.25f;    // largest distance between a curve and its flattened form, user units
    float fringeWidth = 0.75f;  // width of the transparent anti-aliasing fringe around strokes
};

// The parser's output is the runtime's artwork type; these names keep the parser's own words.
using Document = VectorArt;
using Shape = VectorShape;
using art::FillRule;
using art::LineCap;
using art::LineJoin;
using art::StrokeStyle;

Document LoadFile(const std::string& path, const Options& options = {});
Document Parse(std::string_view text, const std::string& sourceName, const Options& options = {});

// Colour text as SVG writes it: #rgb, #rrggbb, #rrggbbaa, rgb(r,g,b), rgba(r,g,b,a) (numbers or
// percentages), CSS colour names, "transparent"; "none" -> nullopt. Anything else throws SvgError.
std::optional<Color> ParseColor(std::string_view text);

// Bounds on what one fill may cost. The tessellator keeps the edges over its sweep line in a
// sorted list, so its work grows with (points + self-crossings) x the most edges over one vertical
// line. The designs stay below 5 000 a fill and 20 000 a document; 1 000 random points cost 6e7
// (over a second), a wavy outline of 200 000 points 4e9 (three minutes). At the bounds a fill
// takes about 0.15 s.
inline constexpr std::size_t kMaxFillPoints = 100'000;
inline constexpr double kMaxFillWork = 1e7;
inline constexpr double kMaxDocumentFillWork = 5e7;

// The work of filling these contours as the bounds count it; counting stops once it passes `limit`.
double FillWork(const std::vector<std::vector<Vec2>>& contours, double limit = kMaxFillWork);
// The work of filling these contours; throws SvgError when it is over kMaxFillPoints or kMaxFillWork.
double CheckFillCost(const std::vector<std::vector<Vec2>>& contours);

// Triangles covering the contours under the fill rule, every vertex coloured `color`. Throws
// SvgError for a shape over kMaxFillPoints points or kMaxFillWork of work.
Mesh TessellateFill(const std::vector<std::vector<Vec2>>& contours, FillRule rule, Color color);

// Triangles covering the stroke of each contour (closed or open), with joins and caps, plus a
// fringe of width `fringeWidth` just outside the stroke whose outer vertices have alpha 0.
// The stroke's visible width stays `style.width`: the fringe straddles its edge.
Mesh TessellateStroke(const std::vector<std::vector<Vec2>>& contours, const std::vector<bool>& closed,
                      const StrokeStyle& style, Color color, float fringeWidth, float tolerance = 0.25f);

}  // namespace ink::svg
