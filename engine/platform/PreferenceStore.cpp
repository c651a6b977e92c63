/*
 * Tests for int, then float, which leaves string as the one alternative std::get can meet.
 */
#include "engine/platform/PreferenceStore.h"

#include <charconv>

namespace ink {

std::string StoredValueText(const StoredValue& value)
{
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        // The shortest form of a float takes far fewer than 32 characters.
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);  // shortest round-trip form
        return ec == std::errc() ? std::string(buf, end) : std::string();
    }
    return std::get<std::string>(value);
}

}  // namespace ink
