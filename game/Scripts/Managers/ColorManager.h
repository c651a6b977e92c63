#pragma once
// One palette family: its button colour and its shades, darkest (0) to lightest.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct ColorManager
{
    enum class MajorShades : int32_t {
        Black = 0,
        Red = 1,
        Purple = 2,
        Blue = 3,
        Cyan = 4,
        Green = 5,
        Chartreuse = 6,
        Yellow = 7,
        Orange = 8,
        Pink = 9,
    };

    MajorShades MajorShade = MajorShades::Black;
    ink::Color MajorShadeColor;
    std::vector<ink::Color> MinorShades;
};

using MajorShades = ColorManager::MajorShades;
inline constexpr int kMajorShadeCount = 10;

// The family's name exactly as a colour name spells it ("Chartreuse").
const char* MajorShadeName(MajorShades shade);
// The family with exactly this name (case-sensitive), or nothing.
std::optional<MajorShades> MajorShadeFromName(std::string_view name);

}  // namespace game
