/*
 * Builds canvas elements and hands back the component the caller goes on to set. Element makes the
 * object and its rectangle, Panel and Label put an image or text on one, and ButtonOn makes an
 * existing object pressable. Picture does without Element and sizes its artwork by scale instead.
 * The round sprites are computed pixel by pixel on first use and then shared.
 */
#include "game/Scene/SceneKit.h"

#include <algorithm>
#include <cmath>

namespace game::kit {

ink::SceneObject& Element(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                          ink::Vec2 size)
{
    ink::SceneObject& obj = s.CreateObject(name, &parent);
    obj.transform().SetLocalPosition({pos, 0});
    auto& rect = obj.AddComponent<ink::UIRect>();
    rect.size = size;
    return obj;
}

ink::Image& Panel(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                  ink::Vec2 size, ink::Color colour, bool round)
{
    auto& image = Element(s, name, parent, pos, size).AddComponent<ink::Image>();
    image.color = colour;
    if (round) image.sprite = DiscSprite();
    return image;
}

ink::TextLabel& Label(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                      ink::Vec2 size, const std::string& text, float fontSize, ink::Color colour, bool bold)
{
    auto& label = Element(s, name, parent, pos, size).AddComponent<ink::TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = colour;
    label.bold = bold;
    return label;
}

ink::Button& ButtonOn(ink::SceneObject& obj, std::function<void()> onClick)
{
    auto& button = obj.AddComponent<ink::Button>();
    // Only an image already on the object is picked up, so add the image before calling this.
    if (auto* image = obj.GetComponent<ink::Image>()) button.targetGraphic = image;
    // An empty function is not registered, since calling one would throw.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

ink::VectorImage& Picture(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                          ink::Vec2 box, const std::shared_ptr<const ink::svg::Document>& art)
{
    ink::SceneObject& obj = s.CreateObject(name, &parent);
    obj.transform().SetLocalPosition({pos, 0});
    auto& image = obj.AddComponent<ink::VectorImage>();
    image.document = art;
    image.pixelsPerUnit = 1;
    if (art) {
        ink::Rect vb = art->viewBox;
        // The smaller ratio fits both sides and keeps the proportions: a 400 by 120 view box in a
        // 100 by 100 box gets min(0.25, 0.83) and covers 100 by 30. The floor of 1 avoids dividing
        // by zero.
        float scale = std::min(box.x / std::max(vb.w, 1.0f), box.y / std::max(vb.h, 1.0f));
        obj.transform().SetLocalScale({scale, scale, 1});
    }
    return image;
}

namespace {

ink::Sprite MakeRound(float innerFraction)
{
    const int n = 128;
    ink::PixelData px;
    px.width = px.height = n;
    px.rgba.assign(n * n * 4, 255);
    const float r = n / 2.0f, inner = r * innerFraction;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r, d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls from 1 to 0 across one pixel: r is 64, so it is full up to a distance of
            // 62.5 and gone at 63.5. For the ring, inner is 51.2 and the hole's edge runs from
            // 50.7 to 51.7.
            float outside = std::clamp(r - 1.0f - d + 0.5f, 0.0f, 1.0f);
            float hole = innerFraction > 0 ? std::clamp(d - inner + 0.5f, 0.0f, 1.0f) : 1.0f;
            px.rgba[(y * n + x) * 4 + 3] = static_cast<uint8_t>(255.0f * outside * hole);
        }
    return ink::Sprite::Create(ink::Texture::FromPixels(std::move(px)));
}

}  // namespace

const ink::Sprite& DiscSprite()
{
    static const ink::Sprite disc = MakeRound(0);
    return disc;
}

const ink::Sprite& RingSprite()
{
    static const ink::Sprite ring = MakeRound(0.8f);
    return ring;
}

}  // namespace game::kit
