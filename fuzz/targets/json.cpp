// The engine's JSON reader as the web replies and content use it: parse, walk every member and
// element, read each value as text and as a whole number.
#include "engine/platform/Json.h"

#include "fuzz/FuzzCheck.h"

namespace {

void Walk(const ink::JsonValue& v, int depth)
{
    if (depth > 64) return;
    if (v.IsObject()) {
        const auto keys = v.Keys();
        FUZZ_CHECK(keys.size() <= v.size());  // repeated keys collapse into one member
        for (const auto& k : keys) {
            FUZZ_CHECK(v.Has(k));
            Walk(v[k], depth + 1);
        }
    } else if (v.IsArray()) {
        for (std::size_t i = 0; i < v.size(); ++i) Walk(v[i], depth + 1);
        try {
            (void)v[v.size()];
            FUZZ_CHECK(false);
        } catch (const ink::JsonError&) {
        }
    } else {
        (void)v.AsText();
        try {
            (void)v.AsInt();
        } catch (const ink::JsonError&) {
        }
    }
    try {
        (void)v["playerid"];
    } catch (const ink::JsonError& e) {
        FUZZ_CHECK(e.position() == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    try {
        ink::JsonValue root = ink::JsonValue::Parse(text);
        Walk(root, 0);
        // What the reader writes back it reads again as the same value.
        const std::string dumped = root.Dump();
        FUZZ_CHECK(ink::JsonValue::Parse(dumped).Dump() == dumped);
    } catch (const ink::JsonError& e) {
        FUZZ_CHECK(e.position() == std::string::npos || e.position() <= text.size());
    }
    return 0;
}
