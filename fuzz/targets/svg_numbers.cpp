// The number grammars of SVG attributes: lengths, number lists (viewBox, points) and transforms.
#include <cmath>

#include "engine/svg/SvgParsing.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ink::svg;
    const std::string_view text = fuzz::Text(data, size);
    try {
        if (auto length = ParseLength(text)) FUZZ_CHECK(std::isfinite(*length));
    } catch (const SvgError&) {
    }
    try {
        (void)ParseNumberList(text);
    } catch (const SvgError&) {
    }
    try {
        (void)ParseTransform(text);
    } catch (const SvgError&) {
    }
    // The scanner on its own: every call either consumes input or stops.
    Scanner s(text);
    while (!s.AtEnd()) {
        std::size_t before = s.position();
        s.SkipCommaSpaces();
        if (s.Number() || s.Flag()) {
            FUZZ_CHECK(s.position() > before);
            continue;
        }
        if (s.position() == before) s.Advance();
    }
    return 0;
}
