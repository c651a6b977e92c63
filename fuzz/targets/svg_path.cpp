// Path data ("M0 0 C ...") flattened, then filled under both rules and stroked: the geometry a
// design part goes through, without the XML around it.
#include "engine/svg/SvgParsing.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ink::svg;
    PathBuilder builder(ink::Affine2{}, 0.25f);
    try {
        ParsePathData(fuzz::Text(data, size), builder);
    } catch (const SvgError&) {
        return 0;
    }
    builder.Finish();
    const auto& contours = builder.contours();
    FUZZ_CHECK(contours.size() == builder.closed().size());
    for (const auto& c : contours) {
        FUZZ_CHECK(c.size() >= 2);
        for (ink::Vec2 p : c) FUZZ_CHECK(fuzz::Finite(p));
    }
    // Coordinates beyond what a document accepts are refused by the loader before meshing.
    for (const auto& c : contours)
        for (ink::Vec2 p : c)
            if (!(std::fabs(p.x) <= 1e7f && std::fabs(p.y) <= 1e7f)) return 0;
    for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
        try {
            fuzz::CheckMesh(TessellateFill(contours, rule, ink::Color::Black()));
        } catch (const SvgError&) {
        }
    }
    StrokeStyle style;
    style.width = 2;
    style.join = size % 3 == 0 ? LineJoin::Round : size % 3 == 1 ? LineJoin::Miter : LineJoin::Bevel;
    style.cap = size % 2 == 0 ? LineCap::Round : LineCap::Square;
    fuzz::CheckMesh(TessellateStroke(contours, builder.closed(), style, ink::Color::Black(), 0.75f));
    return 0;
}
