// The hearts' stored refill mark: the decimal text of a binary date-time, read back and used in
// the refill arithmetic (whole hours since the mark, the mark moved on by those hours).
#include <cmath>

#include "engine/platform/DateTime.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<ink::DateTime> mark = ink::DateTime::ParseBinaryText(fuzz::Text(data, size));
    if (!mark) return 0;
    FUZZ_CHECK(mark->utcTicks() >= 0 && mark->utcTicks() <= ink::DateTime::kMaxTicks);
    // Written back, the mark reads as the same moment.
    std::optional<ink::DateTime> again = ink::DateTime::ParseBinaryText(mark->ToBinaryText());
    FUZZ_CHECK(again && *again == *mark);

    const ink::DateTime now = ink::DateTime::Utc(2026, 12, 23, 5, 42, 59);
    const double seconds = now.SecondsSince(*mark);
    FUZZ_CHECK(std::isfinite(seconds));
    const double hours = std::trunc(seconds / 3600);
    const ink::DateTime moved = mark->AddHours(hours);
    FUZZ_CHECK(moved.utcTicks() >= 0 && moved.utcTicks() <= ink::DateTime::kMaxTicks);
    FUZZ_CHECK(std::fabs(now.SecondsSince(moved)) < 3600 + 1e-3 || moved.utcTicks() == 0 ||
               moved.utcTicks() == ink::DateTime::kMaxTicks);
    (void)mark->ToLocal().ToString();
    (void)mark->ToUtc().ToString();
    return 0;
}
