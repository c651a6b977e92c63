// The game server's form reader and field checks: whatever a client posts is read within the
// limits or refused with a reason, and a form read back from its own encoding is the same form.
#include <string>

#include "fuzz/FuzzCheck.h"
#include "server/src/Fields.h"
#include "server/src/FormReader.h"

namespace {

std::string Encode(const std::string& s)
{
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
        else
            out += '%', out += kHex[c >> 4], out += kHex[c & 15];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const inkserver::FormLimits limits;
    std::string why;
    const auto form = inkserver::Form::Parse(fuzz::Text(data, size), limits, &why);
    if (!form) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    FUZZ_CHECK(form->fields().size() <= limits.maxFields);
    std::string again;
    for (const auto& [name, value] : form->fields()) {
        FUZZ_CHECK(!name.empty() && name.size() <= limits.maxNameBytes);
        FUZZ_CHECK(form->Get(name) && *form->Get(name) == value);
        again += (again.empty() ? "" : "&") + Encode(name) + "=" + Encode(value);
        // The checks take any bytes.
        (void)inkserver::IsPlayerId(value);
        (void)inkserver::IsDisplayName(value);
        (void)inkserver::IsColourList(value);
        (void)inkserver::IsTattooKey(value);
        (void)inkserver::IsClientCode(value);
        if (auto stars = inkserver::ParseStars(value))
            FUZZ_CHECK(*stars >= 0 && *stars <= inkserver::kMaxTotalStars);
        if (inkserver::IsPlayerId(value)) FUZZ_CHECK(value.size() <= inkserver::kMaxPlayerIdBytes);
        if (inkserver::IsColourList(value)) FUZZ_CHECK(value.size() <= inkserver::kMaxColourListBytes);
    }
    inkserver::FormLimits roomy = limits;
    roomy.maxBodyBytes = again.size() + 1;
    const auto read = inkserver::Form::Parse(again, roomy, &why);
    FUZZ_CHECK(read && read->fields() == form->fields());
    return 0;
}
