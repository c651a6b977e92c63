#pragma once
// Small helpers the screen builders share: interface elements on the canvas, in canvas units.
#include <functional>
#include <string>

#include "game/Scripts/EngineTypes.h"

namespace game::kit {

// The warm studio palette of the interface.
inline constexpr ink::Color kPaper{0.98f, 0.95f, 0.9f, 1};
inline constexpr ink::Color kInk{0.13f, 0.11f, 0.12f, 1};
inline constexpr ink::Color kAccent{0.86f, 0.33f, 0.24f, 1};
inline constexpr ink::Color kPanel{0.22f, 0.17f, 0.17f, 0.92f};
inline constexpr ink::Color kGold{0.98f, 0.76f, 0.2f, 1};

ink::SceneObject& Element(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                          ink::Vec2 size);
ink::Image& Panel(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                  ink::Vec2 size, ink::Color colour, bool round = false);
ink::TextLabel& Label(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                      ink::Vec2 size, const std::string& text, float fontSize, ink::Color colour = kInk,
                      bool bold = false);
ink::Button& ButtonOn(ink::SceneObject& obj, std::function<void()> onClick);
// An SVG picture drawn inside the canvas, fitted into `box` canvas units.
ink::VectorImage& Picture(ink::Scene& s, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                          ink::Vec2 box, const std::shared_ptr<const ink::svg::Document>& art);
// A round sprite (anti-aliased disc) and a ring, made once.
const ink::Sprite& DiscSprite();
const ink::Sprite& RingSprite();

}  // namespace game::kit
