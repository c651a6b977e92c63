/*
 * Builds a four-corner quad around the pivot, with the sprite's region as texture coordinates, and
 * passes it to DrawLocalMesh. An invalid sprite, or one the texture cache returns null for, draws
 * nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawContext.h"

namespace ink {

Vec2 SpriteRenderer::drawnSize() const
{
    // Both sides must be positive for `size` to count; {3, 0} falls back to the sprite's own size.
    if (size.x > 0 && size.y > 0) return size;
    return sprite.valid() ? sprite.worldSize() : Vec2{0, 0};
}

Mesh SpriteRenderer::LocalMesh() const
{
    Mesh m;
    Vec2 s = drawnSize();
    if (s.x <= 0 || s.y <= 0) return m;
    float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y, x1 = x0 + s.x, y1 = y0 + s.y;
    Rect uv = sprite.uvRect();
    float u0 = uv.x, u1 = uv.x + uv.w, vTop = uv.y, vBottom = uv.y + uv.h;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    // Corners start at (x0, y0), which takes vBottom because v counts down from the picture's top.
    m.positions = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    m.uvs = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    m.ColorAll(Color::White());
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

void SpriteRenderer::Draw(DrawContext& context, const DrawState& state)
{
    if (!sprite.valid()) return;
    SDL_Texture* tex = context.textures().Get(sprite.texture);
    if (!tex) return;
    DrawLocalMesh(context, state, LocalMesh(), tex);
}

}  // namespace ink
