#pragma once
// Draws a sprite as a textured quad of the sprite's world size (or `size` when set), centred on
// the object at the sprite's pivot, tinted by the material colour.
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace ink {

class SpriteRenderer final : public Renderer
{
    INK_COMPONENT(SpriteRenderer)
  public:
    Sprite sprite;
    Vec2 size{0, 0};  // world units; zero means the sprite's own size
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false, flipY = false;

    Vec2 drawnSize() const;
    Mesh LocalMesh() const override;
    void Draw(DrawContext& context, const DrawState& state) override;
};

}  // namespace ink
