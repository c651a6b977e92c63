/*
 * Converts client and category numbers to text codes and back, and joins codes into the
 * space-separated keys for designs and saves. Numbers count from 0 while codes count from 1, so
 * both directions shift by one. Unknown numbers give no code, and unknown text falls back to the
 * freestyle client or to no category.
 */
#include "game/Scripts/Managers/Identifiers.h"

#include <vector>

namespace game {

namespace {

// Reads "<prefix><n>" with n in 1..max written without sign, padding or leading zero.
std::optional<int> ParseNumbered(std::string_view text, std::string_view prefix, int max)
{
    // Text no longer than the prefix is refused here, so digits holds at least one character when
    // digits[0] is read.
    if (text.size() <= prefix.size() || text.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = text.substr(prefix.size());
    // Two digits at most keep n below 100, so it cannot overflow. "CID07" and "CID0" both fail on
    // the leading zero.
    if (digits.size() > 2 || digits[0] == '0') return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > max) return std::nullopt;
    return n;
}

}  // namespace

std::optional<std::string> ClientCode(int clientValue)
{
    if (clientValue >= 0 && clientValue < kClientCount) return "CID" + std::to_string(clientValue + 1);
    if (clientValue == kFreestyleClient) return std::string("FS");
    return std::nullopt;
}

int ClientFromCode(std::string_view code)
{
    // "CID20" parses to 20 and returns 19. "FS" lacks the prefix and reaches the fallback, which
    // is also its right value.
    if (auto n = ParseNumbered(code, "CID", kClientCount)) return *n - 1;
    return kFreestyleClient;
}

std::optional<std::string> CategoryCode(int categoryValue)
{
    if (categoryValue >= 0 && categoryValue < kCategoryNone) return "C" + std::to_string(categoryValue + 1);
    return std::nullopt;
}

int CategoryFromCode(std::string_view code)
{
    if (auto n = ParseNumbered(code, "C", kCategoryNone)) return *n - 1;
    return kCategoryNone;
}

std::string TattooKey(const std::optional<std::string>& categoryCode, int designIndex)
{
    // Without a category the space remains, as in " T0", so splitting still yields the design part
    // second.
    return categoryCode.value_or("") + " T" + std::to_string(designIndex);
}

std::string SaveKey(const std::optional<std::string>& clientCode, const std::string& tattooKey)
{
    return clientCode.value_or("") + " " + tattooKey;
}

std::vector<std::string> SplitAtSpaces(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        // After a trailing space start equals the text's length; find then reports npos and substr
        // gives the final empty entry. Empty text likewise gives one empty entry.
        std::size_t sp = text.find(' ', start);
        if (sp == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, sp - start));
        start = sp + 1;
    }
}

}  // namespace game
