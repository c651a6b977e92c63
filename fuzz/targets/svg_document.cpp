// A whole SVG document through the loader: XML, styles, transforms, shapes, fills and strokes.
#include "engine/svg/Svg.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        ink::svg::Document doc = ink::svg::Parse(fuzz::Text(data, size), "fuzz.svg");
        FUZZ_CHECK(doc.viewBox.w > 0 && doc.viewBox.h > 0);
        for (const ink::svg::Shape& s : doc.shapes) {
            // closed is matched to contours by index, so the two must have the same length.
            FUZZ_CHECK(s.contours.size() == s.closed.size());
            for (const auto& c : s.contours)
                for (ink::Vec2 p : c) FUZZ_CHECK(fuzz::Finite(p));
            fuzz::CheckMesh(s.fillMesh);
            fuzz::CheckMesh(s.strokeMesh);
        }
        (void)doc.Bounds();
    } catch (const ink::svg::SvgError& e) {
        // rfind at position 0 tests for a prefix: the name given to Parse must open the message.
        // An exception of another type is not caught here and ends the run.
        FUZZ_CHECK(std::string_view(e.what()).rfind("fuzz.svg: ", 0) == 0);
    }
    return 0;
}
