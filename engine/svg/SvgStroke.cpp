// Stroke meshes. Each contour becomes a strip of cross-sections; a cross-section has four
// vertices: outer fringe (alpha 0), stroke edge, other stroke edge, other outer fringe (alpha 0).
// Joins add cross-sections at the same point with turning normals; round caps are fans.
#include <algorithm>
#include <cmath>

#include "engine/svg/Svg.h"

namespace ink::svg {
namespace {

Vec2 Perp(Vec2 d)
{
    return {-d.y, d.x};
}  // the left normal in a y-up frame

Vec2 Normalized(Vec2 v)
{
    float len = v.Length();
    return len > 0 ? v / len : Vec2{};
}

Vec2 Rotate(Vec2 v, float radians)
{
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Left vertices are at p + left * distance, right ones at p - right * distance.
struct Section
{
    Vec2 p, left, right;
    bool transparent = false;  // the end of a cap fringe: every vertex has alpha 0
};

class StrokeBuilder
{
  public:
    StrokeBuilder(const StrokeStyle& style, Color color, float fringe, float tolerance)
        : style_(style),
          color_(color),
          clear_{color.r, color.g, color.b, 0},
          fringe_(fringe),
          tolerance_(tolerance > 1e-3f ? tolerance : 1e-3f)
    {
        float half = style.width / 2;
        inner_ = std::max(half - fringe / 2, 0.0f);
        outer_ = inner_ + fringe;
        // A line thinner than the fringe fades instead of growing wider.
        if (style.width < fringe && fringe > 0) color_.a *= style.width / fringe;
    }

    void AddContour(std::vector<Vec2> pts, bool closed);
    Mesh Take() { return std::move(mesh_); }

  private:
    uint32_t Vertex(Vec2 p, Color c) { return mesh_.AddVertex(p, c); }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)  // a-b-c-d around
    {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c, a, c, d});
    }
    void Join(std::vector<Section>& out, Vec2 p, Vec2 din, Vec2 dout, float lenIn, float lenOut) const;
    void StartCap(std::vector<Section>& out, Vec2 p, Vec2 d) const;
    void EndCap(std::vector<Section>& out, Vec2 p, Vec2 d) const;
    void RoundCap(Vec2 p, Vec2 n, float direction);
    int ArcSteps(float angle) const;
    void EmitStrip(const std::vector<Section>& sections, bool wrap);

    StrokeStyle style_;
    Color color_, clear_;
    float fringe_, tolerance_;
    float inner_ = 0, outer_ = 0;
    Mesh mesh_;
};

int StrokeBuilder::ArcSteps(float angle) const
{
    // Round joins and caps are small and cheap: keep them round at any zoom, not just within tolerance.
    float tolerance = std::min(tolerance_, outer_ * 0.01f);
    double wanted = std::ceil(angle / (kPi / 2));
    if (outer_ > tolerance && tolerance > 0)
        wanted = std::ceil(angle / (2 * std::acos(1.0 - double(tolerance) / outer_)));
    // Clamped as a double: a huge width gives a huge (or infinite) count.
    return static_cast<int>(std::clamp(std::isnan(wanted) ? 1.0 : wanted, 1.0, 256.0));
}

void StrokeBuilder::Join(std::vector<Section>& out, Vec2 p, Vec2 din, Vec2 dout, float lenIn,
                         float lenOut) const
{
    Vec2 nin = Perp(din), nout = Perp(dout);
    float cross = Cross(din, dout);
    float cosTurn = Dot(din, dout);
    if (std::fabs(cross) < 1e-6f && cosTurn > 0) {
        out.push_back({p, nin, nin});
        return;
    }
    float denom = 1 + Dot(nin, nout);
    Vec2 miter = denom > 1e-6f ? (nin + nout) / denom : Vec2{};
    float miterLength = denom > 1e-6f ? miter.Length() : INFINITY;  // per unit of half width

    // The inner corner sits on the bisector; keep it from reaching past either neighbour segment.
    Vec2 inner = miter;
    if (denom > 1e-6f) {
        float tanHalf = std::sqrt(std::max(miterLength * miterLength - 1, 0.0f));
        float maxTan = std::min(lenIn, lenOut) / std::max(outer_, 1e-6f);
        if (tanHalf > maxTan) inner = Normalized(miter) * std::sqrt(1 + maxTan * maxTan);
    }
    const bool leftTurn = cross > 0;  // the inner side is then the left one
    // At the gentle turns of a flattened curve every join looks the same: one section will do.
    bool gentle = outer_ * (miterLength - 1) <= std::min(tolerance_, outer_ * 0.01f);
    if ((style_.join == LineJoin::Miter && miterLength <= style_.miterLimit) || gentle) {
        if (leftTurn)
            out.push_back({p, inner, miter});
        else
            out.push_back({p, miter, inner});
        return;
    }
    // Bevel or round: the outer side turns from one normal to the other around p.
    float turn = std::atan2(std::fabs(cross), cosTurn);
    int steps = style_.join == LineJoin::Round ? ArcSteps(turn) : 1;
    float sign = leftTurn ? 1.0f : -1.0f;
    for (int i = 0; i <= steps; ++i) {
        Vec2 n = i == steps ? nout : Rotate(nin, sign * turn * i / steps);
        if (leftTurn)
            out.push_back({p, inner, n});
        else
            out.push_back({p, n, inner});
    }
}

void StrokeBuilder::StartCap(std::vector<Section>& out, Vec2 p, Vec2 d) const
{
    Vec2 n = Perp(d);
    if (style_.cap == LineCap::Round) return;  // the fan is added separately
    float extend = style_.cap == LineCap::Square ? style_.width / 2 : 0;
    out.push_back({p - d * (extend + fringe_), n, n, true});
    if (extend > 0) out.push_back({p - d * extend, n, n});
}

void StrokeBuilder::EndCap(std::vector<Section>& out, Vec2 p, Vec2 d) const
{
    Vec2 n = Perp(d);
    if (style_.cap == LineCap::Round) return;
    float extend = style_.cap == LineCap::Square ? style_.width / 2 : 0;
    if (extend > 0) out.push_back({p + d * extend, n, n});
    out.push_back({p + d * (extend + fringe_), n, n, true});
}

// A half disc around p from +n to -n, turning by `direction` (+1 towards -d at a start).
void StrokeBuilder::RoundCap(Vec2 p, Vec2 n, float direction)
{
    int steps = ArcSteps(kPi);
    uint32_t centre = Vertex(p, color_);
    uint32_t prevIn = 0, prevOut = 0;
    for (int i = 0; i <= steps; ++i) {
        Vec2 r = i == steps ? n * -1.0f : Rotate(n, direction * kPi * i / steps);
        uint32_t in = Vertex(p + r * inner_, color_);
        uint32_t out = Vertex(p + r * outer_, clear_);
        if (i > 0) {
            mesh_.indices.insert(mesh_.indices.end(), {centre, prevIn, in});
            Quad(prevIn, prevOut, out, in);
        }
        prevIn = in;
        prevOut = out;
    }
}

void StrokeBuilder::EmitStrip(const std::vector<Section>& sections, bool wrap)
{
    if (sections.size() < 2) return;
    uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    for (const Section& s : sections) {
        Color edge = s.transparent ? clear_ : color_;
        Vertex(s.p + s.left * outer_, clear_);
        Vertex(s.p + s.left * inner_, edge);
        Vertex(s.p - s.right * inner_, edge);
        Vertex(s.p - s.right * outer_, clear_);
    }
    uint32_t count = static_cast<uint32_t>(sections.size());
    uint32_t links = wrap ? count : count - 1;
    for (uint32_t i = 0; i < links; ++i) {
        uint32_t a = base + 4 * i, b = base + 4 * ((i + 1) % count);
        for (uint32_t k = 0; k < 3; ++k) Quad(a + k, a + k + 1, b + k + 1, b + k);
    }
}

void StrokeBuilder::AddContour(std::vector<Vec2> pts, bool closed)
{
    // Repeated points have no direction.
    std::vector<Vec2> clean;
    clean.reserve(pts.size());
    for (Vec2 p : pts)
        if (clean.empty() || (p - clean.back()).Length() > 1e-6f) clean.push_back(p);
    if (closed && clean.size() > 1 && (clean.back() - clean.front()).Length() <= 1e-6f) clean.pop_back();
    if (closed && clean.size() < 3) closed = false;
    const std::size_t n = clean.size();
    if (n < 2) return;

    std::size_t segmentCount = closed ? n : n - 1;
    std::vector<Vec2> dir(segmentCount);
    std::vector<float> len(segmentCount);
    for (std::size_t i = 0; i < segmentCount; ++i) {
        Vec2 d = clean[(i + 1) % n] - clean[i];
        len[i] = d.Length();
        dir[i] = d / len[i];
    }

    std::vector<Section> sections;
    if (closed) {
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t prev = (i + n - 1) % n;
            Join(sections, clean[i], dir[prev], dir[i], len[prev], len[i]);
        }
        EmitStrip(sections, true);
        return;
    }
    StartCap(sections, clean[0], dir[0]);
    sections.push_back({clean[0], Perp(dir[0]), Perp(dir[0])});
    for (std::size_t i = 1; i + 1 < n; ++i) Join(sections, clean[i], dir[i - 1], dir[i], len[i - 1], len[i]);
    Vec2 last = dir[segmentCount - 1];
    sections.push_back({clean[n - 1], Perp(last), Perp(last)});
    EndCap(sections, clean[n - 1], last);
    EmitStrip(sections, false);
    if (style_.cap == LineCap::Round) {
        RoundCap(clean[0], Perp(dir[0]), 1);
        RoundCap(clean[n - 1], Perp(last), -1);
    }
}

}  // namespace

Mesh TessellateStroke(const std::vector<std::vector<Vec2>>& contours, const std::vector<bool>& closed,
                      const StrokeStyle& style, Color color, float fringeWidth, float tolerance)
{
    if (!(style.width > 0)) return {};
    StrokeBuilder builder(style, color, std::max(fringeWidth, 0.0f), tolerance);
    for (std::size_t i = 0; i < contours.size(); ++i)
        builder.AddContour(contours[i], i < closed.size() && closed[i]);
    return builder.Take();
}

}  // namespace ink::svg
