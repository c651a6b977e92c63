#pragma once
// The attribute grammars of SVG (numbers, lengths, transforms, path data), exposed for the loader
// and for tests. Errors throw SvgError with a message that names what is wrong but not where
// (the loader adds the file and the element).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/svg/Svg.h"

namespace ink::svg {

// Reads SVG numbers and separators from attribute text.
class Scanner
{
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void Advance() { ++pos_; }
    std::size_t position() const { return pos_; }
    std::string_view text() const { return text_; }
    std::string_view Rest() const { return text_.substr(pos_); }

    void SkipSpaces();
    void SkipCommaSpaces();  // spaces, at most one comma, spaces
    bool AtNumber() const;   // a sign, a digit or a point comes next
    // A number by the SVG grammar ("1.5e-3", "-.5", "7."), or nullopt (position unchanged).
    std::optional<float> Number();
    // An arc flag: a single '0' or '1', no separator needed after it.
    std::optional<bool> Flag();

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A whole attribute that must be one number, with an optional unit (px, pt, mm, cm, in, pc, em, ex).
// Percentages are refused (nullopt) so the caller can choose a fallback.
std::optional<float> ParseLength(std::string_view text);
// Every number of a list ("0 0 10,10"); throws on anything else.
std::vector<float> ParseNumberList(std::string_view text);
// The transform attribute: matrix, translate, scale, rotate (with centre), skewX, skewY, in order.
Affine2 ParseTransform(std::string_view text);

// Collects flattened contours in output space. Points are given in the element's local space and
// mapped by `toOutput`; curves are flattened so no point of the curve is farther than `tolerance`
// from the polyline (measured in output space).
class PathBuilder
{
  public:
    PathBuilder(const Affine2& toOutput, float tolerance);

    void MoveTo(Vec2 p);
    void LineTo(Vec2 p);
    void CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
    void QuadTo(Vec2 c, Vec2 p);
    void ArcTo(float rx, float ry, float xAxisRotationDeg, bool largeArc, bool sweep, Vec2 p);
    void Close();

    Vec2 current() const { return current_; }  // local space
    std::vector<std::vector<Vec2>>& contours() { return contours_; }
    std::vector<bool>& closed() { return closed_; }
    // Ends the open subpath and drops contours of fewer than two points.
    void Finish();

  private:
    void EnsureSubpath();
    void Emit(Vec2 outputPoint);
    void FlattenCubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int depth);
    void EndSubpath(bool close);

    static constexpr std::size_t kMaxPoints = 1'000'000;  // per builder: a bound for hostile files

    Affine2 m_;
    float tolerance_;
    std::size_t points_ = 0;
    float scale_;  // largest stretch of m_
    Vec2 current_{}, start_{};
    bool open_ = false;     // a subpath is being built
    bool pending_ = false;  // Close ran: the next drawing command starts at start_
    std::vector<std::vector<Vec2>> contours_;
    std::vector<bool> closed_;
};

// TessellateFill for contours whose cost CheckFillCost has already accepted.
Mesh TessellateCheckedFill(const std::vector<std::vector<Vec2>>& contours, FillRule rule, Color color);

// Feeds path data ("M0 0 L10 0 ...") into the builder; throws "bad path data at '...'".
void ParsePathData(std::string_view d, PathBuilder& builder);

}  // namespace ink::svg
