// Path data and the flattening of lines, Bézier curves and elliptical arcs into contours.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/svg/SvgParsing.h"

namespace ink::svg {
namespace {

constexpr int kMaxSubdivision = 16;  // 65536 pieces at most per curve, whatever the numbers
constexpr int kMaxArcSegments = 4096;

// The projection onto the line through a and b is clamped to the segment, so a point beyond an end
// is measured to that end. When a equals b, t stays 0 and the result is the distance to a; a
// looping curve whose ends coincide relies on this.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    Vec2 ab = b - a;
    float len2 = Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

// Largest factor by which the linear part of m stretches a vector.
float LargestStretch(const Affine2& m)
{
    // The result is the larger singular value: t is the trace and det² the determinant of the
    // matrix times its transpose, and the larger root of their quadratic is the squared stretch.
    // Scaling by 2 and 3 gives t = 13, det = 6, disc = 25, (13 + 5) / 2 = 9, so 3.
    double t = double(m.a) * m.a + double(m.b) * m.b + double(m.c) * m.c + double(m.d) * m.d;
    double det = double(m.a) * m.d - double(m.b) * m.c;
    double disc = std::max(0.0, t * t - 4 * det * det);
    return static_cast<float>(std::sqrt(std::max(0.0, (t + std::sqrt(disc)) / 2)));
}

// Signed angle from u to v, between -pi and pi. The vectors need not have unit length.
double VectorAngle(double ux, double uy, double vx, double vy)
{
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

}  // namespace

// The floor keeps flattening from splitting every curve down to the depth limit; written this way
// round, the test also replaces a NaN tolerance.
PathBuilder::PathBuilder(const Affine2& toOutput, float tolerance)
    : m_(toOutput), tolerance_(tolerance > 1e-4f ? tolerance : 1e-4f), scale_(LargestStretch(toOutput))
{
}

void PathBuilder::MoveTo(Vec2 p)
{
    if (open_) EndSubpath(false);
    start_ = current_ = p;
    open_ = true;
    pending_ = false;
    // The first point goes in directly, not through Emit, which needs an existing last point to
    // compare with.
    contours_.push_back({m_.Apply(p)});
    closed_.push_back(false);
}

void PathBuilder::EnsureSubpath()
{
    if (!open_) MoveTo(pending_ ? start_ : current_);
}

void PathBuilder::Emit(Vec2 q)
{
    auto& c = contours_.back();
    Vec2 d = q - c.back();
    // Drops points within about 1e-6 of the previous one. The negated test also drops a point
    // whose distance is NaN.
    if (!(Dot(d, d) > 1e-12f)) return;
    if (++points_ > kMaxPoints)
        throw SvgError("path too detailed (over " + std::to_string(kMaxPoints) + " points)");
    c.push_back(q);
}

void PathBuilder::LineTo(Vec2 p)
{
    EnsureSubpath();
    Emit(m_.Apply(p));
    current_ = p;
}

void PathBuilder::CubicTo(Vec2 c1, Vec2 c2, Vec2 p)
{
    EnsureSubpath();
    // An affine map of the control points maps the whole curve, so flatness is then measured
    // directly in output units.
    FlattenCubic(m_.Apply(current_), m_.Apply(c1), m_.Apply(c2), m_.Apply(p), 0);
    current_ = p;
}

void PathBuilder::QuadTo(Vec2 c, Vec2 p)
{
    Vec2 p0 = current_;
    // Raises the quadratic to an equal cubic by moving two thirds of the way from each end to c:
    // 0, 3, 6 becomes 0, 2, 4, 6.
    CubicTo(p0 + (c - p0) * (2.0f / 3.0f), p + (c - p) * (2.0f / 3.0f), p);
}

void PathBuilder::FlattenCubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int depth)
{
    // The curve lies inside its control polygon's hull, so when both inner control points are
    // within tolerance of the chord, so is the curve.
    float flatness = std::max(DistanceToSegment(p1, p0, p3), DistanceToSegment(p2, p0, p3));
    // Only the end is emitted, because the start is already the contour's last point. A NaN
    // flatness stops the recursion here too.
    if (!(flatness > tolerance_) || depth >= kMaxSubdivision) {
        Emit(p3);
        return;
    }
    // De Casteljau split at the midpoint. The first half must recurse first so that points come
    // out in curve order.
    Vec2 p01 = (p0 + p1) * 0.5f, p12 = (p1 + p2) * 0.5f, p23 = (p2 + p3) * 0.5f;
    Vec2 p012 = (p01 + p12) * 0.5f, p123 = (p12 + p23) * 0.5f;
    Vec2 mid = (p012 + p123) * 0.5f;
    FlattenCubic(p0, p01, p012, mid, depth + 1);
    FlattenCubic(mid, p123, p23, p3, depth + 1);
}

void PathBuilder::ArcTo(float rxIn, float ryIn, float rotationDeg, bool largeArc, bool sweep, Vec2 p)
{
    EnsureSubpath();
    Vec2 from = current_;
    if (from == p) return;  // an arc to its own start draws nothing
    double rx = std::fabs(rxIn), ry = std::fabs(ryIn);
    // A zero radius makes the arc a straight line, and returning here keeps the divisions below
    // away from zero.
    if (rx == 0 || ry == 0) {
        LineTo(p);
        return;
    }
    // Endpoint to centre parameterisation.
    double phi = DegToRad(rotationDeg), cs = std::cos(phi), sn = std::sin(phi);
    double hx = (double(from.x) - p.x) / 2, hy = (double(from.y) - p.y) / 2;
    double x1 = cs * hx + sn * hy, y1 = -sn * hx + cs * hy;
    // Above 1, the ellipse is too small to reach both ends, so both radii grow by the root. Ends
    // 10 apart with radii of 2 give lambda 6.25, factor 2.5 and radii of 5.
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        double k = std::sqrt(lambda);
        rx *= k;
        ry *= k;
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After that scaling num is about zero and rounding can push it below, hence the max before
    // the root.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Two ellipses pass through both ends; the sign picks the centre that suits the flags.
    if (largeArc == sweep) coef = -coef;
    double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
    double cx = cs * cxp - sn * cyp + (double(from.x) + p.x) / 2;
    double cy = sn * cxp + cs * cyp + (double(from.y) + p.y) / 2;
    double theta1 = VectorAngle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double delta = VectorAngle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // The angle above is the short way round, so a turn against the sweep flag is replaced by its
    // complement: +90 degrees with sweep off becomes -270.
    if (!sweep && delta > 0) delta -= 2 * kPi;
    if (sweep && delta < 0) delta += 2 * kPi;

    // Chord error of a step a on radius r is r (1 - cos(a/2)).
    double radius = std::max(rx, ry) * scale_;
    double wanted = 1;
    if (radius > tolerance_) {
        // Solves that error for the step. Radius 100 with tolerance 0.25 gives about 0.141
        // radians, so a half circle takes 23 segments.
        double step = 2 * std::acos(1 - tolerance_ / radius);
        wanted = std::ceil(std::fabs(delta) / step);
    }
    // Clamped as a double: huge radii give huge (or infinite) counts.
    int segments =
        static_cast<int>(std::clamp(std::isnan(wanted) ? 1.0 : wanted, 1.0, double(kMaxArcSegments)));
    for (int i = 1; i < segments; ++i) {
        double t = theta1 + delta * i / segments;
        double ex = rx * std::cos(t), ey = ry * std::sin(t);
        Vec2 local{static_cast<float>(cx + cs * ex - sn * ey), static_cast<float>(cy + sn * ex + cs * ey)};
        Emit(m_.Apply(local));
    }
    // The given end point is used instead of a computed one, so rounding leaves no gap before the
    // next segment.
    Emit(m_.Apply(p));
    current_ = p;
}

void PathBuilder::Close()
{
    if (!open_) return;
    EndSubpath(true);
    current_ = start_;
    pending_ = true;
}

void PathBuilder::EndSubpath(bool close)
{
    open_ = false;
    auto& c = contours_.back();
    closed_.back() = close;
    // Closing is implied by the flag, so a last point that repeats the first is removed. The
    // margin grows with the coordinates, as float error does: about 0.01 at x = 1000.
    if (close && c.size() > 1) {
        Vec2 d = c.back() - c.front();
        float eps = 1e-5f * (1 + std::fabs(c.front().x) + std::fabs(c.front().y));
        if (std::fabs(d.x) <= eps && std::fabs(d.y) <= eps) c.pop_back();
    }
}

void PathBuilder::Finish()
{
    if (open_) EndSubpath(false);
    // Compacts both vectors in place with the same index, so each flag stays with its contour. A
    // lone moveto leaves one point and is dropped here.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < contours_.size(); ++i) {
        if (contours_[i].size() < 2) continue;
        if (kept != i) {
            contours_[kept] = std::move(contours_[i]);
            closed_[kept] = closed_[i];
        }
        ++kept;
    }
    contours_.resize(kept);
    closed_.resize(kept);
}

// Each pass of the loop reads one segment. cmd outlives the pass, so further coordinates repeat
// the last command without its letter; after Z a new letter is required.
void ParsePathData(std::string_view d, PathBuilder& b)
{
    Scanner s(d);
    char cmd = 0;
    bool first = true;
    // The previous segment's second control point, for the smooth (S, T) forms.
    char lastCurve = 0;  // 'C' or 'Q' when the previous segment was that kind of curve
    Vec2 lastControl{};

    while (true) {
        s.SkipSpaces();
        if (s.AtEnd()) break;
        const std::size_t segmentStart = s.position();
        auto fail = [&]() -> SvgError {
            std::string at(d.substr(segmentStart, 16));
            while (!at.empty() && std::isspace(static_cast<unsigned char>(at.back()))) at.pop_back();
            if (segmentStart + 16 < d.size()) at += "...";
            return SvgError("bad path data at '" + at + "'");
        };
        char c = s.Peek();
        if (std::isalpha(static_cast<unsigned char>(c))) {
            cmd = c;
            s.Advance();
        } else if (cmd != 0 && cmd != 'Z' && cmd != 'z' && s.AtNumber()) {
            if (cmd == 'M') cmd = 'L';  // coordinates after a moveto are implicit linetos
            if (cmd == 'm') cmd = 'l';
        } else {
            throw fail();
        }
        if (first && cmd != 'M' && cmd != 'm') throw fail();
        first = false;

        auto number = [&]() {
            s.SkipCommaSpaces();
            auto v = s.Number();
            if (!v) throw fail();
            return *v;
        };
        auto flag = [&]() {
            s.SkipCommaSpaces();
            auto f = s.Flag();
            if (!f) throw fail();
            return *f;
        };
        // Taken before the segment is drawn, so all points of a relative curve are offsets from
        // its start: "c1 1 2 2 3 3" at (10, 10) ends at (13, 13).
        const Vec2 cur = b.current();
        const bool rel = std::islower(static_cast<unsigned char>(cmd));
        auto point = [&]() {
            float x = number();
            float y = number();
            return rel ? Vec2{cur.x + x, cur.y + y} : Vec2{x, y};
        };

        char kind = 0;
        switch (std::toupper(static_cast<unsigned char>(cmd))) {
            case 'M':
                b.MoveTo(point());
                break;
            case 'L':
                b.LineTo(point());
                break;
            case 'H': {
                float x = number();
                b.LineTo({rel ? cur.x + x : x, cur.y});
                break;
            }
            case 'V': {
                float y = number();
                b.LineTo({cur.x, rel ? cur.y + y : y});
                break;
            }
            case 'C': {
                Vec2 c1 = point();
                Vec2 c2 = point();
                Vec2 p = point();
                b.CubicTo(c1, c2, p);
                kind = 'C';
                lastControl = c2;
                break;
            }
            case 'S': {
                // Mirrors the last control point through the current point: (8, 3) about (10, 0)
                // gives (12, -3). After anything but a cubic, the current point itself serves.
                Vec2 c1 = lastCurve == 'C' ? cur * 2 - lastControl : cur;
                Vec2 c2 = point();
                Vec2 p = point();
                b.CubicTo(c1, c2, p);
                kind = 'C';
                lastControl = c2;
                break;
            }
            case 'Q': {
                Vec2 c1 = point();
                Vec2 p = point();
                b.QuadTo(c1, p);
                kind = 'Q';
                lastControl = c1;
                break;
            }
            case 'T': {
                Vec2 c1 = lastCurve == 'Q' ? cur * 2 - lastControl : cur;
                Vec2 p = point();
                b.QuadTo(c1, p);
                kind = 'Q';
                // Storing the mirrored point lets a run of T segments keep reflecting from one
                // another.
                lastControl = c1;
                break;
            }
            case 'A': {
                float rx = number();
                float ry = number();
                float rotation = number();
                // Flags are read as single characters because they may touch what follows: "0110"
                // here is 0, 1 and then x = 10.
                bool large = flag();
                bool sweep = flag();
                Vec2 p = point();
                b.ArcTo(rx, ry, rotation, large, sweep, p);
                break;
            }
            case 'Z':
                b.Close();
                break;
            default:
                throw fail();
        }
        // Commands other than curves leave kind at 0, which stops a later S or T from reflecting
        // an outdated control point.
        lastCurve = kind;
        s.SkipCommaSpaces();
    }
}

}  // namespace ink::svg
