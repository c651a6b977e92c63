// Fill tessellation through the GLU tessellator, which handles several contours, holes,
// self-intersections and both winding rules.
#include <GL/glu.h>

#include <deque>
#include <memory>

#include "engine/svg/Svg.h"

namespace ink::svg {
namespace {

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
    static_cast<TessContext*>(data)->failed = true;
}

void OnVertex(void* vertexData, void* data)
{
    auto* ctx = static_cast<TessContext*>(data);
    auto* v = static_cast<TessVertex*>(vertexData);
    if (v->index == UINT32_MAX) {
        v->index = static_cast<uint32_t>(ctx->mesh->positions.size());
        ctx->mesh->positions.push_back({static_cast<float>(v->xyz[0]), static_cast<float>(v->xyz[1])});
        ctx->mesh->colors.push_back(ctx->color);
    }
    ctx->mesh->indices.push_back(v->index);
}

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
        gluTessNormal(t, 0, 0, 1);
    }
    return tess.get();
}

}  // namespace

Mesh TessellateFill(const std::vector<std::vector<Vec2>>& contours, FillRule rule, Color color)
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
            gluTessVertex(tess, v.xyz, &v);
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    if (ctx.failed || mesh.indices.size() % 3 != 0) return {};
    return mesh;
}

}  // namespace ink::svg
