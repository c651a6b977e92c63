/*
 * Converts colours between float channels, bytes, hex text and family names. Floats go through
 * ToByte, which makes any input a valid byte, and malformed hex falls back to grey, so damaged
 * text gives a colour rather than an error. The functions keep no state.
 */
#include "game/Scripts/ColorForms.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

// Indexed by the numeric value of MajorShades, so the order here must match the enum.
constexpr std::array<const char*, kMajorShadeCount> kFamilyNames = {
    "Black", "Red", "Purple", "Blue", "Cyan", "Green", "Chartreuse", "Yellow", "Orange", "Pink"};

uint8_t ToByte(float channel)
{
    // clamp lets NaN through, and converting NaN to an integer is undefined, so it becomes 0
    // first.
    if (std::isnan(channel)) channel = 0;
    float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default;
    // rint-style rounding keeps 127.5 -> 128 and 0.5 -> 0 as the save format expects.
    return static_cast<uint8_t>(std::nearbyint(scaled));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const char* MajorShadeName(MajorShades shade)
{
    int v = static_cast<int>(shade);
    // A value outside the enum gives an empty name instead of reading past the table.
    return (v >= 0 && v < kMajorShadeCount) ? kFamilyNames[v] : "";
}

std::optional<MajorShades> MajorShadeFromName(std::string_view name)
{
    for (int i = 0; i < kMajorShadeCount; ++i)
        if (name == kFamilyNames[i]) return static_cast<MajorShades>(i);
    return std::nullopt;
}

Color32 ToColor32(const ink::Color& c)
{
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

ink::Color ToColor(Color32 c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

bool ColorsEqual(const ink::Color& a, const ink::Color& b)
{
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // A difference in one channel counts as equal below about 0.00001. One byte step is 1/255,
    // about 0.0039, so neighbouring byte colours stay distinct.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

Color32 HexToColor32(std::string_view hex)
{
    const Color32 midGrey{ToByte(0.5f), ToByte(0.5f), ToByte(0.5f), 255};
    if (hex.size() < 6) return midGrey;
    uint8_t bytes[3];
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return midGrey;
        // "0B" gives 0 * 16 + 11 = 11.
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return {bytes[0], bytes[1], bytes[2], 255};
}

std::string ColorToHex(Color32 c)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(6, '0');
    const uint8_t ch[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        // The high four bits come first: 128 gives 8 and then 0, written "80".
        out[2 * i] = kDigits[ch[i] >> 4];
        out[2 * i + 1] = kDigits[ch[i] & 15];
    }
    return out;
}

std::string ColorName(MajorShades family, int shadeIndex)
{
    return std::string(MajorShadeName(family)) + "-" + std::to_string(shadeIndex);
}

std::string_view FamilyOfColorName(std::string_view colorName)
{
    // Without a dash, find returns npos and substr keeps the whole text. The result points into
    // the caller's characters, which must outlive it.
    return colorName.substr(0, colorName.find('-'));
}

}  // namespace game
