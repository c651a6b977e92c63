/*
 * Assembles interface pieces from small helpers. Element makes a scene object with a position and
 * a rect, Panel and Label put a component on it, and Card, TextButton, IconButton and Dialog are
 * combined from those. Objects join their parent as they are made, so the order of the calls is
 * the order of the siblings, with backings first and outlines and texts after them. The second
 * half computes sprites pixel by pixel. Those are kept in function-local statics, so the
 * references handed out stay valid between calls and a picture already made is reused.
 */
#include "game/Scene/Screens/Kit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>

#include "game/Scripts/ColorForms.h"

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

ink::SceneObject& FullScreen(ink::Scene& s, const std::string& name, ink::SceneObject& parent)
{
    // The reference canvas size is only the starting rect; SpanScreen is what makes the element
    // follow screens of other shapes.
    ink::SceneObject& obj = Element(s, name, parent, {0, 0}, ink::Runtime::kCanvasReference);
    ink::SpanScreen(obj);
    return obj;
}

ink::SceneObject& Anchor(ink::SceneObject& object, ink::Vec2 follow, ink::Vec2 grow)
{
    ink::AnchorTo(object, follow, grow);
    return object;
}

ink::Image& Panel(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                  ink::Vec2 size, ink::Color colour, bool round)
{
    auto& image = Element(s, name, parent, pos, size).AddComponent<ink::Image>();
    image.color = colour;
    if (round) image.sprite = DiscSprite();
    return image;
}

ink::Image& Card(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                 ink::Vec2 size, ink::Color colour, float radius)
{
    ink::Image& image = Panel(s, name, parent, pos, size, colour);
    image.cornerRadius = radius;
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
    // A name longer than its box is drawn smaller rather than past the box's edge.
    label.shrinkToFit = true;
    return label;
}

ink::Button& ButtonOn(ink::SceneObject& obj, std::function<void()> onClick)
{
    auto& button = obj.AddComponent<ink::Button>();
    // Takes an image already on the object, so the image has to be added before this call. An
    // object without one, such as TextButton's root, leaves the target for the caller to set.
    if (auto* image = obj.GetComponent<ink::Image>()) button.targetGraphic = image;
    // An empty function registers no listener, so a button can be made first and wired later
    // through its onClick.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

ink::VectorImage& Picture(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                          ink::Vec2 box, const std::shared_ptr<const ink::VectorArt>& art)
{
    // Made without Element, so a picture has no UIRect: its size on the canvas comes from the
    // object's scale alone.
    ink::SceneObject& obj = s.CreateObject(name, &parent);
    obj.transform().SetLocalPosition({pos, 0});
    auto& image = obj.AddComponent<ink::VectorImage>();
    image.document = art;
    image.pixelsPerUnit = 1;
    if (art) {
        ink::Rect vb = art->viewBox;
        // The smaller ratio keeps the drawing's proportions and fits it inside the box: a 56 x 28
        // view box in a 112 x 112 box gives min(2, 4) = 2, drawn 112 x 56. The floor of 1 prevents
        // a division by zero for an empty view box. With null art the object still exists, at its
        // default scale.
        float scale = std::min(box.x / std::max(vb.w, 1.0f), box.y / std::max(vb.h, 1.0f));
        obj.transform().SetLocalScale({scale, scale, 1});
    }
    return image;
}

ink::SceneObject& TextButton(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                             ink::Vec2 size, const std::string& text, Style style,
                             std::function<void()> onClick)
{
    // Only the height is raised to the touch minimum; the width stays as the caller gave it.
    size.y = std::max(size.y, kMinTouch);
    const ink::Color face = style == Style::Primary ? kAccent : style == Style::Secondary ? kPaper : kPanel;
    const ink::Color ink = style == Style::Secondary ? kInk : kWhite;
    const float radius = std::min(size.y * 0.5f, 44.0f);
    // The button is its press area; a darker lip under the face gives it depth.
    ink::SceneObject& button = Element(s, name, parent, pos, size);
    // The lip has to stay the first child and the face the second: the login overlay recolours its
    // button through GetChild(1).
    Card(s, "Lip", button, {0, -8}, size, {0, 0, 0, 0.22f}, radius);
    ink::Image& image = Card(s, "Face", button, {0, 0}, size, face, radius);
    // An ink outline round every face, so a light button on a light card still reads as a button.
    PressableRim(s, image.gameObject(), radius);
    Label(s, "Text", image.gameObject(), {0, 0}, size - ink::Vec2{24, 8}, text, kButtonType, ink, true);
    // The root carries no image of its own, so ButtonOn finds none and the face is set here as the
    // target.
    ButtonOn(button, std::move(onClick)).targetGraphic = &image;
    return button;
}

ink::Image& PressableRim(ink::Scene& s, ink::SceneObject& face, float radius, float width)
{
    const ink::UIRect* rect = face.GetComponent<ink::UIRect>();
    // The size is copied once, so a face resized afterwards keeps a rim of the old size. A face
    // without a rect gets a 100 x 100 rim.
    const ink::Vec2 size = rect ? rect->size : ink::Vec2{100, 100};
    ink::Image& rim = Panel(s, "Rim", face, {0, 0}, size, {kInk.r, kInk.g, kInk.b, 0.85f});
    // Triangles, not a picture the button's size: an outline on every button costs no memory.
    rim.cornerRadius = radius;
    rim.rimWidth = std::max(width, 2.0f);
    return rim;
}

ink::SceneObject& IconButton(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                             float diameter, const std::shared_ptr<const ink::VectorArt>& icon,
                             std::function<void()> onClick)
{
    diameter = std::max(diameter, kMinTouch);
    // The press area is an invisible disc a little larger than the drawn icon.
    ink::Image& area = Panel(s, name, parent, pos, {diameter, diameter}, {1, 1, 1, 0.001f}, true);
    // The name matters: the login code finds this child with FindPath("Icon") to keep hold of its
    // picture. A diameter of 130 gives an icon box of 111.8.
    Picture(s, "Icon", area.gameObject(), {0, 0}, {diameter * 0.86f, diameter * 0.86f}, icon);
    ink::Button& button = ButtonOn(area.gameObject(), std::move(onClick));
    // ButtonOn has just picked the nearly transparent disc as the target graphic; this takes it
    // off again.
    button.targetGraphic = nullptr;
    return area.gameObject();
}

DialogParts Dialog(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 cardSize,
                   const std::string& heading, const std::string& message)
{
    ink::Image& cover = Panel(s, name, parent, {0, 0}, ink::Runtime::kCanvasReference, kDim);
    ink::SpanScreen(cover.gameObject());
    cover.gameObject().AddComponent<ink::InputBlocker>();
    ink::SceneObject& root = cover.gameObject();
    Card(s, "Shadow", root, {0, -12}, cardSize, {0, 0, 0, 0.3f}, 48);
    ink::Image& card = Card(s, "Card", root, {0, 0}, cardSize, kPaper, 48);
    // Heading and message are placed down from the card's top edge. For a card 620 high, top is
    // 310, the heading's centre is at 210 and the message's at 65, its 170 high box reaching from
    // 150 down to -20.
    const float top = cardSize.y * 0.5f;
    ink::TextLabel& title = Label(s, "Heading", card.gameObject(), {0, top - 100}, {cardSize.x - 80, 110},
                                  heading, kHeadingType, kInk, true);
    ink::TextLabel& body = Label(s, "Message", card.gameObject(), {0, top - 245}, {cardSize.x - 120, 170},
                                 message, kBodyType, kMuted);
    body.lineSpacing = 1.15f;
    // Hiding the root hides the cover, the card and whatever the caller adds to the card later, so
    // one SetActive on the root opens or closes the whole dialogue.
    root.SetActive(false);
    return {root, card.gameObject(), title, body};
}

ArtPtr Icon(const SceneContent& content, const std::string& stem)
{
    auto it = content.icons.find(stem);
    // A missing icon gives null, which Picture accepts; callers that want no object at all test
    // for it first.
    return it != content.icons.end() ? it->second : nullptr;
}

namespace {

// Coverage of a pixel centre by a shape given as a signed distance (negative inside), with a one
// pixel soft edge.
uint8_t Coverage(float distance)
{
    // Half a pixel or more inside gives 255, exactly on the edge 127, half a pixel or more outside
    // 0.
    return static_cast<uint8_t>(255.0f * std::clamp(0.5f - distance, 0.0f, 1.0f));
}

// Draws a white disc, or a ring when innerFraction is above 0; the shape lives in the alpha
// channel only.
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
            // Half coverage falls at distance 63 of 64, which leaves a margin of about a pixel so
            // the soft edge isn't cut off by the texture's border. For the ring, 0.8 puts the
            // hole's edge at 51.2.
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

const ink::Sprite& RoundedSprite(ink::Vec2 size, float radius)
{
    return RoundedSprite(size, radius, kWhite);
}

const ink::Sprite& RoundedSprite(ink::Vec2 size, float radius, ink::Color fill)
{
    // Half the canvas resolution is plenty for a soft edge; the sprite is stretched over the rect.
    const int w = std::max(2, static_cast<int>(std::lround(size.x * 0.5f)));
    const int h = std::max(2, static_cast<int>(std::lround(size.y * 0.5f)));
    // The radius is halved along with the size, and limited to half the shorter side, where the
    // ends become full half circles.
    const float rad = std::clamp(radius * 0.5f, 0.0f, std::min(w, h) * 0.5f);
    const Color32 c = ToColor32(fill);
    // Entries are never erased, and a std::map keeps its elements in place as it grows, so the
    // returned references stay valid.
    static std::map<std::tuple<int, int, int, uint32_t>, ink::Sprite> made;
    const uint32_t rgba = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    // Radii are compared in quarter pixels and colours in 8 bits per channel. Size 200 x 100 with
    // radius 44 gives w = 100, h = 50, rad = 22 and a key radius of 88; requests that round to the
    // same key share the first picture made.
    auto key = std::make_tuple(w, h, static_cast<int>(std::lround(rad * 4)), rgba);
    if (auto it = made.find(key); it != made.end()) return it->second;

    ink::PixelData px;
    px.width = w;
    px.height = h;
    px.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // The picture is symmetric both ways, exactly (the distances are sums of halves), so the top
    // half's rows are worked out and copied below, and each row's left half mirrored right. Inward
    // of a row's edge the distance is -1 or less once away from the corners: the card covers those
    // pixels, and they take the fill as it is, without a square root.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < (h + 1) / 2; ++y) {
        uint8_t* row = &px.rgba[static_cast<std::size_t>(y) * rowBytes];
        // How far the row lies beyond the corner circles' centre line; negative between the
        // corners. With h = 50 and rad = 22, row 0 gives 24.5 - 3 = 21.5 and row 24 gives 0.5 - 3
        // = -2.5.
        const float qy = std::abs(y + 0.5f - h * 0.5f) - (h * 0.5f - rad);
        auto put = [&](int x, uint8_t alpha) {
            // Writes the pixel and its mirror image; in the middle column of an odd width both are
            // the same pixel.
            for (int at : {x, w - 1 - x}) {
                uint8_t* p = row + static_cast<std::size_t>(at) * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = alpha;
            }
        };
        int x = 0;
        for (; x < (w + 1) / 2; ++x) {
            // Distance to the rounded rectangle (negative inside).
            const float qx = std::abs(x + 0.5f - w * 0.5f) - (w * 0.5f - rad);
            // Going right in the left half qx only falls, so once this holds it holds for the rest
            // of the row. With w = 100, h = 50 and rad = 22, row 24 stops at x = 1 (qx = 20.5,
            // limit 21), while row 0 has qy = 21.5 and is computed to the middle.
            if ((qx <= 0 || qy <= 0) && std::max(qx, qy) <= rad - 1) break;  // covered from here in
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - rad;
            put(x, static_cast<uint8_t>(Coverage(d) * c.a / 255));
        }
        for (; x < (w + 1) / 2; ++x) put(x, c.a);
        // The middle row of an odd height is its own mirror, and memcpy must not copy a row onto
        // itself.
        if (h - 1 - y != y)
            std::memcpy(&px.rgba[static_cast<std::size_t>(h - 1 - y) * rowBytes], row, rowBytes);
    }
    return made.emplace(key, ink::Sprite::Create(ink::Texture::FromPixels(std::move(px)))).first->second;
}

const ink::Sprite& UnknownPlayerSprite()
{
    // A light head and shoulders on a muted disc (rows top first).
    static const ink::Sprite unknown = [] {
        const int n = 128;
        const float r = n / 2.0f;
        const Color32 back = ToColor32({0.62f, 0.55f, 0.52f, 1}),
                      figure = ToColor32({0.96f, 0.92f, 0.87f, 1});
        ink::PixelData px;
        px.width = px.height = n;
        px.rgba.assign(static_cast<std::size_t>(n) * n * 4, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                const float disc = std::hypot(cx - r, cy - r) - (r - 1);
                const float head = std::hypot(cx - r, cy - 48) - 22;
                // Shoulders: the top of a wide ellipse, cut off by the disc's edge.
                const float ex = (cx - r) / 44, ey = (cy - 122) / 44;
                // Both axes are divided by 44, so this is a circle of radius 44 round (64, 122).
                // Its top is at y = 78, 8 pixels below the head, which ends at y = 70.
                const float shoulders = (std::sqrt(ex * ex + ey * ey) - 1) * 44;
                // The smaller of two signed distances is the union of the shapes, so head and
                // shoulders blend as one figure.
                const float on = Coverage(std::min(head, shoulders)) / 255.0f;
                uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
                p[0] = static_cast<uint8_t>(back.r + (figure.r - back.r) * on);
                p[1] = static_cast<uint8_t>(back.g + (figure.g - back.g) * on);
                p[2] = static_cast<uint8_t>(back.b + (figure.b - back.b) * on);
                // Alpha comes from the disc alone, which is what trims the shoulders at its edge.
                p[3] = Coverage(disc);
            }
        return ink::Sprite::Create(ink::Texture::FromPixels(std::move(px)));
    }();
    return unknown;
}

const ink::Sprite& GlowSprite()
{
    static const ink::Sprite glow = [] {
        const int n = 128;
        ink::PixelData px;
        px.width = px.height = n;
        px.rgba.assign(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Squaring makes the glow fall off quickly: halfway out t is 0.5 and alpha 63. In
                // the corners the distance exceeds 1, and the clamp leaves them fully transparent.
                px.rgba[(y * n + x) * 4 + 3] = static_cast<uint8_t>(255.0f * t * t);
            }
        return ink::Sprite::Create(ink::Texture::FromPixels(std::move(px)));
    }();
    return glow;
}

}  // namespace game::kit
