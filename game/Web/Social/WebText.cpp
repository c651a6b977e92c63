#include "game/Web/Social/WebText.h"

#include <algorithm>
#include <cstdint>

namespace game {
namespace {

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Decodes one UTF-8 sequence at text[i]; returns its length and the code point, or 0 when the
// bytes there are not well-formed UTF-8 (overlong forms and surrogates included).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool IsControl(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) ||       // C0, DEL, C1
           (cp >= 0x200B && cp <= 0x200F) ||                // zero-width and direction marks
           (cp >= 0x2028 && cp <= 0x202E) ||                // line and paragraph breaks, embeddings
           (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF;  // isolates, invisible operators, BOM
}

}  // namespace

bool IsNumericUserId(std::string_view id)
{
    return IsDecimalDigits(id, 32);
}

bool IsUuid(std::string_view id)
{
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? id[i] != '-' : !IsHex(id[i])) return false;
    }
    return true;
}

bool IsGuestIdentity(std::string_view id)
{
    if (!IsUuid(id)) return false;
    if (std::any_of(id.begin(), id.end(), [](char c) { return c >= 'A' && c <= 'F'; })) return false;
    return id[14] == '4' && std::string_view("89ab").find(id[19]) != std::string_view::npos;
}

bool IsWellFormedPlayerId(std::string_view id)
{
    return IsNumericUserId(id) || IsUuid(id);
}

bool IsDecimalDigits(std::string_view text, std::size_t maxDigits)
{
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string LabelText(std::string_view text, std::size_t maxChars)
{
    std::string out;
    std::size_t chars = 0;
    std::size_t cutAt = 0;  // the length of the text's first maxChars - 3 characters
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t n = DecodeUtf8(text, i, cp);
        if (n == 0) {
            ++i;
            continue;
        }
        if (!IsControl(cp)) {
            if (chars == maxChars) {
                // One more character than fits: end in "..." within maxChars.
                out.resize(maxChars >= 3 ? cutAt : 0);
                out += std::string(std::min<std::size_t>(3, maxChars), '.');
                return out;
            }
            out.append(text.substr(i, n));
            ++chars;
            if (maxChars >= 3 && chars <= maxChars - 3) cutAt = out.size();
        }
        i += n;
    }
    return out;
}

}  // namespace game
