#pragma once
// The few widgets the platform's own screens (ads, the consent form, the achievements screen) are
// made of: they draw over any game, so they use the engine's widgets with plain boxes and the
// default type rather than a game's look. Positions and sizes are canvas units.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextLabel.h"

namespace ink {

class Button;
class Image;
class Scene;
class SceneObject;

namespace overlay {

inline constexpr Color kBackdrop{0.07f, 0.08f, 0.12f, 1};
inline constexpr Color kBadge{0.98f, 0.8f, 0.2f, 1};
inline constexpr Color kDark{0.1f, 0.1f, 0.12f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kPaper{0.98f, 0.97f, 0.95f, 1};
inline constexpr Color kGreen{0.18f, 0.55f, 0.34f, 1};
inline constexpr Color kGrey{0.82f, 0.82f, 0.84f, 1};

// A persistent root object with a full-screen canvas of its own, drawn in `sortOrder`.
SceneObject& Root(Scene& s, const std::string& name, int sortOrder);
SceneObject& Element(Scene& s, const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size);
Image& Box(Scene& s, const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size, Color colour);
TextLabel& Text(Scene& s, const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size,
                const std::string& text, float fontSize, Color colour, bool bold = false);
// A coloured box that is a button, with its caption.
Button& PressButton(Scene& s, const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size, Color colour,
                    const std::string& caption, Color captionColour, std::function<void()> onClick);
// The top of `object`'s tree (what Root made).
SceneObject& RootOf(SceneObject& object);

}  // namespace overlay
}  // namespace ink
