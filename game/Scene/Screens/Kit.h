#pragma once
// The interface kit every screen builder uses, so the screens look like one game: the palette,
// the type sizes, and panels, cards, buttons and dialogues on the 1080 x 1920 canvas (canvas
// units, origin at the centre, y up).
#include <functional>
#include <memory>
#include <string>

#include "engine/input/InputBlocker.h"
#include "engine/ui/ScreenAnchor.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/EngineTypes.h"

namespace game::kit {

// The warm studio palette.
inline constexpr ink::Color kPaper{0.98f, 0.95f, 0.9f, 1};       // cards and light buttons
inline constexpr ink::Color kBackdrop{0.93f, 0.86f, 0.78f, 1};   // behind everything
inline constexpr ink::Color kInk{0.13f, 0.11f, 0.12f, 1};        // text on light faces
inline constexpr ink::Color kMuted{0.42f, 0.34f, 0.3f, 1};       // secondary text
inline constexpr ink::Color kAccent{0.86f, 0.33f, 0.24f, 1};     // the main action
inline constexpr ink::Color kPanel{0.22f, 0.17f, 0.17f, 0.92f};  // dark panels
inline constexpr ink::Color kGold{0.98f, 0.76f, 0.2f, 1};
inline constexpr ink::Color kTeal{0.18f, 0.52f, 0.5f, 1};      // the second mode
inline constexpr ink::Color kDim{0.06f, 0.04f, 0.04f, 0.62f};  // behind a dialogue
inline constexpr ink::Color kWhite = ink::Color::White();
// The page dot of the shown page.
inline constexpr ink::Color kPageDot{1, 0.39f, 0, 1};

// Type sizes (canvas units; the canvas is a phone screen's height of 1920).
inline constexpr float kTitleType = 92;
inline constexpr float kHeadingType = 64;
inline constexpr float kButtonType = 50;
inline constexpr float kBodyType = 44;
inline constexpr float kCaptionType = 34;
// Nothing the player presses is smaller than this.
inline constexpr float kMinTouch = 128;

ink::SceneObject& Element(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                          ink::Vec2 size);
// An element covering the whole screen, whatever its shape (a screen's root, a backdrop).
ink::SceneObject& FullScreen(ink::Scene& s, const std::string& name, ink::SceneObject& parent);

// Screens of other shapes than the reference canvas: the edge an element keeps its distance to
// (engine/ui/ScreenAnchor.h). Bars and buttons along an edge go with it, backdrops and covers span
// the screen (ink::SpanScreen); what has no anchor stays with its parent.
inline constexpr ink::Vec2 kTop{0, 1}, kBottom{0, -1}, kLeft{-1, 0}, kRight{1, 0};
inline constexpr ink::Vec2 kTopLeft{-1, 1}, kTopRight{1, 1}, kBottomLeft{-1, -1}, kBottomRight{1, -1};
// Anchors `object` (returned, for chaining) to `follow`, growing by `grow` of the extra room.
ink::SceneObject& Anchor(ink::SceneObject& object, ink::Vec2 follow, ink::Vec2 grow = {0, 0});
template <class C>
C& Anchor(C& component, ink::Vec2 follow, ink::Vec2 grow = {0, 0})
{
    Anchor(component.gameObject(), follow, grow);
    return component;
}
ink::Image& Panel(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                  ink::Vec2 size, ink::Color colour, bool round = false);
// A panel with rounded corners.
ink::Image& Card(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                 ink::Vec2 size, ink::Color colour, float radius = 40);
ink::TextLabel& Label(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                      ink::Vec2 size, const std::string& text, float fontSize, ink::Color colour = kInk,
                      bool bold = false);
ink::Button& ButtonOn(ink::SceneObject& obj, std::function<void()> onClick);
// An SVG picture drawn inside the canvas, fitted into `box` canvas units.
ink::VectorImage& Picture(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                          ink::Vec2 box, const std::shared_ptr<const ink::VectorArt>& art);

enum class Style {
    Primary,    // accent face, white text: the action the screen is for
    Secondary,  // paper face, ink text
    Quiet,      // dark face, white text: dismissing, going back
};
// A rounded button with a label; returns its object (the face image is on it).
ink::SceneObject& TextButton(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                             ink::Vec2 size, const std::string& text, Style style,
                             std::function<void()> onClick);
// The outline that says "press me" round a button's face or a card that is pressed (tiles, rows):
// an ink rim along its edge, drawn over it. Returns the rim.
ink::Image& PressableRim(ink::Scene& s, ink::SceneObject& face, float radius, float width = 5);
// A round button showing an icon (the icons are drawn with their own round face).
ink::SceneObject& IconButton(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                             float diameter, const std::shared_ptr<const ink::VectorArt>& icon,
                             std::function<void()> onClick);

// A modal dialogue: a dimmed cover that takes every press, a card in the middle with a heading
// and a message of up to two lines in its upper part. Buttons go on `card`, below the message
// (from 130 under the card's middle down). Built hidden.
struct DialogParts
{
    ink::SceneObject& root;
    ink::SceneObject& card;
    ink::TextLabel& heading;
    ink::TextLabel& message;
};
DialogParts Dialog(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 cardSize,
                   const std::string& heading, const std::string& message);

// An icon of the content by file stem ("back", "settings"); empty when the content has none.
ArtPtr Icon(const SceneContent& content, const std::string& stem);

// Round sprites (an anti-aliased disc, a ring) and rounded rectangles, made once per size.
const ink::Sprite& DiscSprite();
const ink::Sprite& RingSprite();
const ink::Sprite& RoundedSprite(ink::Vec2 size, float radius);
// A rounded rectangle filled with `fill` (its alpha times the edge's coverage).
const ink::Sprite& RoundedSprite(ink::Vec2 size, float radius, ink::Color fill);
// A soft round glow: opaque in the middle, fading out to the edge.
const ink::Sprite& GlowSprite();
// The picture of a player whose own picture could not be had: a plain figure on a disc.
const ink::Sprite& UnknownPlayerSprite();

}  // namespace game::kit
