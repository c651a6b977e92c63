#pragma once
// The two text forms of a colour (colour name "Pink-3", hex "FF0B80") and the conversions between
// part colours and them.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/Scripts/Managers/ColorManager.h"

namespace game {

struct Color32
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

// Clamps each channel to 0..1, scales by 255 and rounds to nearest, ties to even.
Color32 ToColor32(const ink::Color& c);
ink::Color ToColor(Color32 c);

// Two colours are equal when their summed squared channel differences are below 1e-10 (floats).
bool ColorsEqual(const ink::Color& a, const ink::Color& b);

// RRGGBB in either letter case; anything else reads as opaque mid grey (128, 128, 128).
Color32 HexToColor32(std::string_view hex);
// Six upper-case hex digits RRGGBB; alpha is not written.
std::string ColorToHex(Color32 c);

// "Pink-3".
std::string ColorName(MajorShades family, int shadeIndex);
// The text before the first '-' ("Magenta-4" -> "Magenta"; "none" -> "none").
std::string_view FamilyOfColorName(std::string_view colorName);

}  // namespace game
