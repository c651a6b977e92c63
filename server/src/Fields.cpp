/*
 * Judges each field by its written form alone, without any state or lookup, so the checks can run
 * in any order and on several threads at once. Lengths are tested before contents, which bounds
 * the loops and keeps the small number parsers from overflowing. A pass says that a value is well
 * formed, not that such a player or design exists.
 */
#include "server/src/Fields.h"

#include <algorithm>

namespace inkserver {
namespace {

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsDigits(std::string_view s, std::size_t maxDigits)
{
    return !s.empty() && s.size() <= maxDigits &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number 1..max written without leading zeros.
bool IsSmallNumber(std::string_view s, int max)
{
    // The digit check comes first, as it also rules out the empty text that s[0] could not read.
    // "0" and "07" are refused for their leading zero.
    if (!IsDigits(s, 2) || s[0] == '0') return false;
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v <= max;
}

}  // namespace

bool IsGuestId(std::string_view id)
{
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? id[i] != '-' : !IsHex(id[i])) return false;
    }
    return true;
}

bool IsPlayerId(std::string_view id)
{
    return IsDigits(id, 32) || IsGuestId(id);
}

bool IsDisplayName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (std::size_t i = 0; i < name.size();) {
        const auto b0 = static_cast<unsigned char>(name[i]);
        std::size_t n = 0;
        char32_t cp = 0, min = 0;
        if (b0 < 0x80)
            n = 1, cp = b0;
        else if ((b0 & 0xE0) == 0xC0)
            n = 2, cp = b0 & 0x1F, min = 0x80;
        else if ((b0 & 0xF0) == 0xE0)
            n = 3, cp = b0 & 0x0F, min = 0x800;
        else if ((b0 & 0xF8) == 0xF0)
            n = 4, cp = b0 & 0x07, min = 0x10000;
        else
            return false;
        if (i + n > name.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(name[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // min catches overlong forms: the bytes C0 AF would decode to 0x2F, which is below 0x80
        // and belongs in one byte.
        if (n > 1 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        // Control characters and the invisible direction and line controls.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
            (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF)
            return false;
        i += n;
    }
    return true;
}

bool IsColourList(std::string_view list)
{
    // The last colour needs its space too: "FF0000 00FF00 " has 14 bytes and passes, but 13
    // without the final space fails. The cap leaves room for 585 colours, 4095 bytes.
    if (list.empty() || list.size() > kMaxColourListBytes || list.size() % 7 != 0) return false;
    for (std::size_t i = 0; i < list.size(); i += 7) {
        if (!std::all_of(list.begin() + i, list.begin() + i + 6, IsHex)) return false;
        if (list[i + 6] != ' ') return false;
    }
    return true;
}

bool IsTattooKey(std::string_view key)
{
    const std::size_t space = key.find(' ');
    if (space == std::string_view::npos) return false;
    // "C10 T3" splits into "C10" and "T3". A second space would land in design and break its
    // length of two.
    const std::string_view category = key.substr(0, space), design = key.substr(space + 1);
    return category.size() >= 2 && category[0] == 'C' && IsSmallNumber(category.substr(1), 10) &&
           design.size() == 2 && design[0] == 'T' && design[1] >= '0' && design[1] <= '3';
}

bool IsClientCode(std::string_view code)
{
    return code.size() > 3 && code.substr(0, 3) == "CID" && IsSmallNumber(code.substr(3), 99);
}

std::optional<int> ParseStars(std::string_view text)
{
    // Two digits at most, but leading zeros are fine here: "07" gives 7. "61" gives nullopt, which
    // stays distinct from a valid 0.
    if (!IsDigits(text, 2)) return std::nullopt;
    int v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    if (v > kMaxTotalStars) return std::nullopt;
    return v;
}

}  // namespace inkserver
