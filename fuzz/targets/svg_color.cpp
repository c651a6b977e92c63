// Colour text as fill, stroke and color attributes write it.
#include "engine/svg/Svg.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        std::optional<ink::Color> c = ink::svg::ParseColor(fuzz::Text(data, size));
        if (c)
            for (float channel : {c->r, c->g, c->b, c->a}) FUZZ_CHECK(channel >= 0 && channel <= 1);
    } catch (const ink::svg::SvgError&) {
    }
    return 0;
}
