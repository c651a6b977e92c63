// The content pack: the input read as a whole pack (header, index, every entry, the artwork among
// them decoded) and as one artwork entry on its own, since the checksums keep the fuzzer's
// changes to a pack's entries from ever reaching the artwork reader.
#include <vector>

#include "engine/content/ArtCodec.h"
#include "engine/content/ContentPack.h"
#include "fuzz/FuzzCheck.h"

namespace {

void CheckArt(const ink::VectorArt& art)
{
    for (const ink::VectorShape& s : art.shapes) {
        FUZZ_CHECK(s.contours.size() == s.closed.size());
        for (const auto& c : s.contours)
            for (ink::Vec2 p : c) FUZZ_CHECK(fuzz::Finite(p));
        for (const ink::Mesh* m : {&s.fillMesh, &s.strokeMesh}) {
            FUZZ_CHECK(m->colorIndex.empty() || m->colorIndex.size() == m->positions.size());
            for (uint16_t k : m->colorIndex) FUZZ_CHECK(k < m->palette.size());
            FUZZ_CHECK(m->uvs.empty() || m->uvs.size() == m->positions.size());
            FUZZ_CHECK(m->indices.size() % 3 == 0);
            for (uint32_t i : m->indices) FUZZ_CHECK(i < m->positions.size());
            for (ink::Vec2 p : m->positions) FUZZ_CHECK(fuzz::Finite(p));
        }
    }
}

bool Starts(const ink::ContentError& e, std::string_view prefix)
{
    return std::string_view(e.what()).rfind(prefix, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        CheckArt(ink::DecodeArt({data, size}, "fuzz.art"));
    } catch (const ink::ContentError& e) {
        FUZZ_CHECK(Starts(e, "fuzz.art is damaged: "));
    }
    try {
        auto pack = ink::ContentPack::FromMemory(std::vector<uint8_t>(data, data + size), "fuzz.pack");
        for (const std::string& name : pack->Names()) {
            FUZZ_CHECK(pack->Has(name));
            std::vector<uint8_t> bytes = pack->Read(name);
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".art") == 0) {
                try {
                    CheckArt(ink::DecodeArt(bytes, name));
                } catch (const ink::ContentError& e) {
                    FUZZ_CHECK(Starts(e, name + " is damaged: "));
                }
            }
        }
    } catch (const ink::ContentError& e) {
        FUZZ_CHECK(Starts(e, "content pack fuzz.pack: "));
    }
    return 0;
}
