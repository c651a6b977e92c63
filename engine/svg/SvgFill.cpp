// Fill tessellation through the GLU tessellator, which handles several contours, holes,
// self-intersections and both winding rules.
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "engine/svg/SvgParsing.h"

namespace ink::svg {
namespace {

// Contour points and the points the tessellator creates at intersections take the same path. Each
// becomes a record with a stable address, goes through GLU as an opaque pointer and enters the
// mesh when a triangle first uses it. The cost check comes before this and throws for outlines
// over the limits. What the callbacks share during one polygon lives in a context on the caller's
// stack, while the tessellator itself is reused within a thread.
struct TessVertex
{
    double xyz[3];
    uint32_t index = UINT32_MAX;  // index in the mesh once the tessellator has used it
};

struct TessContext
{
    std::deque<TessVertex> vertices;  // stable addresses: the tessellator keeps pointers
    Mesh* mesh = nullptr;
    Color color;
    bool failed = false;
};

using Callback = void (*)();

void OnBegin(GLenum, void*) {}
void OnEdgeFlag(GLboolean, void*) {}  // its presence makes the tessellator emit plain triangles
void OnEnd(void*) {}
void OnError(GLenum, void* data)
{
    // Only recorded here; TessellateCheckedFill turns it into an empty mesh once GLU has returned.
    static_cast<TessContext*>(data)->failed = true;
}

void OnVertex(void* vertexData, void* data)
{
    auto* ctx = static_cast<TessContext*>(data);
    auto* v = static_cast<TessVertex*>(vertexData);
    // First use adds the vertex and later triangles reuse its index, so points that end up in no
    // triangle never reach the mesh.
    if (v->index == UINT32_MAX) {
        v->index =
            ctx->mesh->AddVertex({static_cast<float>(v->xyz[0]), static_cast<float>(v->xyz[1])}, ctx->color);
    }
    ctx->mesh->indices.push_back(v->index);
}

// Supplies the vertex GLU needs where edges cross or points coincide. The neighbours and weights
// are ignored because one colour covers the whole fill. Its index stays unset until OnVertex sees
// it.
void OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    auto* ctx = static_cast<TessContext*>(data);
    TessVertex& v = ctx->vertices.emplace_back();
    v.xyz[0] = coords[0];
    v.xyz[1] = coords[1];
    v.xyz[2] = 0;
    *out = &v;
}

struct TessDeleter
{
    void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

// One tessellator per thread, created on first use and deleted when the thread ends. The _DATA
// callbacks receive the context given to gluTessBeginPolygon, so nothing from an earlier polygon
// is kept here.
GLUtesselator* Tessellator()
{
    thread_local std::unique_ptr<GLUtesselator, TessDeleter> tess;
    if (!tess) {
        tess.reset(gluNewTess());
        GLUtesselator* t = tess.get();
        gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnBegin));
        gluTessCallback(t, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&OnEdgeFlag));
        gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnVertex));
        gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnEnd));
        gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
        gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnError));
        // All input has z = 0, so a fixed normal spares GLU from working one out.
        gluTessNormal(t, 0, 0, 1);
    }
    return tess.get();
}

struct Edge
{
    Vec2 a, b;
    float minX, maxX;
};

// Sign of the turn a -> b -> c.
int Turn(Vec2 a, Vec2 b, Vec2 c)
{
    double v = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    return (v > 0) - (v < 0);
}

// Each edge must have the other's ends strictly on opposite sides. A shared endpoint or collinear
// edges give a zero product, so neighbours in a contour don't count as crossing.
bool CrossProperly(const Edge& e, const Edge& f)
{
    return Turn(e.a, e.b, f.a) * Turn(e.a, e.b, f.b) < 0 && Turn(f.a, f.b, e.a) * Turn(f.a, f.b, e.b) < 0;
}

std::string Rounded(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

}  // namespace

// Estimates the work as (edges + crossings) * most edges active at once. The bow tie (0,0) (2,2)
// (2,0) (0,2) has 4 edges, 1 crossing and at most 3 active, giving 15. A result above the limit
// may be only a partial count.
double FillWork(const std::vector<std::vector<Vec2>>& contours, double limit)
{
    std::vector<Edge> edges;
    for (const auto& c : contours) {
        if (c.size() < 3) continue;
        for (std::size_t i = 0; i < c.size(); ++i) {
            // The modulo adds the closing edge from last point to first, since a fill treats every
            // contour as closed.
            Vec2 a = c[i], b = c[(i + 1) % c.size()];
            edges.push_back({a, b, std::min(a.x, b.x), std::max(a.x, b.x)});
        }
    }
    const double n = static_cast<double>(edges.size());
    if (n == 0) return 0;
    if (n > limit) return n;
    // A sweep along x, as the tessellator's own: the edges over the sweep line are the active
    // ones, each new edge is checked against them. Stopping once the count passes the limit
    // keeps this check itself within the limit.
    std::sort(edges.begin(), edges.end(), [](const Edge& e, const Edge& f) { return e.minX < f.minX; });
    // Points into edges, which must not grow or be reordered from here on.
    std::vector<const Edge*> active;
    double crossings = 0, widest = 1;
    for (const Edge& e : edges) {
        active.erase(
            std::remove_if(active.begin(), active.end(), [&](const Edge* a) { return a->maxX < e.minX; }),
            active.end());
        for (const Edge* a : active)
            if (CrossProperly(*a, e)) ++crossings;
        active.push_back(&e);
        widest = std::max(widest, static_cast<double>(active.size()));
        // Neither factor ever shrinks during the sweep, so a value past the limit already settles
        // the answer.
        double work = (n + crossings) * widest;
        if (work > limit) return work;
    }
    return (n + crossings) * widest;
}

double CheckFillCost(const std::vector<std::vector<Vec2>>& contours)
{
    std::size_t total = 0;
    for (const auto& c : contours)
        if (c.size() >= 3) total += c.size();
    // Counting points is cheap and comes first, so an oversized shape is refused before FillWork
    // builds its edge list.
    if (total > kMaxFillPoints)
        throw SvgError("shape too complex to fill: " + std::to_string(total) + " points (at most " +
                       std::to_string(kMaxFillPoints) + ")");
    const double work = FillWork(contours);
    if (work > kMaxFillWork)
        throw SvgError(
            "shape too complex to fill: its outline crosses itself or folds too often (work over " +
            Rounded(work) + ", at most " + Rounded(kMaxFillWork) + ")");
    return work;
}

Mesh TessellateFill(const std::vector<std::vector<Vec2>>& contours, FillRule rule, Color color)
{
    CheckFillCost(contours);
    return TessellateCheckedFill(contours, rule, color);
}

Mesh TessellateCheckedFill(const std::vector<std::vector<Vec2>>& contours, FillRule rule, Color color)
{
    Mesh mesh;
    TessContext ctx;
    ctx.mesh = &mesh;
    ctx.color = color;
    std::size_t total = 0;
    for (const auto& c : contours)
        if (c.size() >= 3) total += c.size();
    if (total == 0) return mesh;

    GLUtesselator* tess = Tessellator();
    // Set for every polygon because the shared tessellator still holds the previous call's rule.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                    rule == FillRule::EvenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
    gluTessBeginPolygon(tess, &ctx);
    for (const auto& contour : contours) {
        if (contour.size() < 3) continue;  // encloses nothing
        gluTessBeginContour(tess);
        for (Vec2 p : contour) {
            TessVertex& v = ctx.vertices.emplace_back();
            v.xyz[0] = p.x;
            v.xyz[1] = p.y;
            v.xyz[2] = 0;
            // GLU keeps both pointers until gluTessEndPolygon, so the record must neither move nor
            // die before then.
            gluTessVertex(tess, v.xyz, &v);
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    // A partial result is dropped whole: a GLU error or an incomplete last triangle yields an
    // empty mesh, not an exception.
    if (ctx.failed || mesh.indices.size() % 3 != 0) return {};
    return mesh;
}

}  // namespace ink::svg
