/*
 * Pins down how moments are stored, converted and parsed, and how the clocks supply them. A
 * DateTime is a count of UTC ticks since 0001-01-01, and the tests take it through calendar
 * fields, a signed 64-bit form, text, local zones and arithmetic that stops at the ends of its
 * range. The clocks also give random numbers and UUIDs, which are checked by range, form and
 * spread. The zone test changes TZ for the whole process, so it relies on a guard to restore it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <set>

#include "engine/platform/Clock.h"

using namespace ink;

namespace {

// Sets TZ for one test and puts the previous zone back.
class ZoneGuard
{
  public:
    explicit ZoneGuard(const char* tz)
    {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned. The separate flag tells a TZ that was set but empty from one that was
        // not set at all.
        if (const char* old = std::getenv("TZ")) previous_ = old, hadPrevious_ = true;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; some conversions, such as localtime_r, need not do so
        // themselves.
        tzset();
    }
    ~ZoneGuard()
    {
        if (hadPrevious_)
            setenv("TZ", previous_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace

TEST(DateTime, UtcTicksOfKnownDates)
{
    struct Case
    {
        int y, mo, d, h, mi, s;
        std::int64_t ticks;
    };
    // Hand-computed: days since 0001-01-01 x 864000000000 (+ time of day).
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 1, 864'000'000'000 + 10'000'000},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},                           // 719162 days
        {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},                           // 730119 days
        {2000, 3, 1, 0, 0, 0, 630'822'816'000'000'000 + 60 * 864'000'000'000LL},  // 2000 is a leap year
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000},
    };
    for (const auto& c : cases) {
        DateTime t = DateTime::Utc(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.utcTicks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        CalendarTime back = t.ToUtc();
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.mo);
        EXPECT_EQ(back.day, c.d);
        EXPECT_EQ(back.hour, c.h);
        EXPECT_EQ(back.second, c.s);
    }
    // Impossible dates are refused, not carried over into the next day: 2001 has no 29 February
    // and no day has an hour 24. Raw ticks must lie between 0 and kMaxTicks, both included.
    EXPECT_THROW(DateTime::Utc(2001, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::Utc(2000, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime::FromUtcTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::FromUtcTicks(DateTime::kMaxTicks + 1), std::out_of_range);
}

TEST(DateTime, BinaryFormKnownValuesAndRoundTrip)
{
    // 630822816000000000 with bit 63 set, as a signed value: 630822816000000000 - 2^63.
    DateTime y2k = DateTime::Utc(2000, 1, 1);
    EXPECT_EQ(y2k.ToBinary(), -8'592'549'220'854'775'807LL - 1);
    EXPECT_EQ(y2k.ToBinaryText(), "-8592549220854775808");
    EXPECT_EQ(DateTime().ToBinary(), INT64_MIN);  // 0001-01-01: only the local flag

    // The values include both ends of the range and one with 1,234,567 extra ticks, which is finer
    // than a millisecond, so a form that rounded to seconds or milliseconds would fail.
    for (DateTime t : {DateTime(), y2k, DateTime::Utc(2026, 12, 23, 5, 42, 59) + Ticks(1234567),
                       DateTime::FromUtcTicks(DateTime::kMaxTicks)}) {
        auto back = DateTime::FromBinary(t.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, t);
        auto parsed = DateTime::ParseBinaryText(t.ToBinaryText());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, t);
    }
    // A UTC-kind value carries the same ticks.
    EXPECT_EQ(DateTime::FromBinary(630'822'816'000'000'000LL | DateTime::kUtcFlag), y2k);

    // The whole text has to be a number that fits a signed 64-bit value: trailing letters, a lone
    // sign and a leading space are refused, and twenty nines overflow.
    for (const char* bad : {"", "abc", "12x", "-", "99999999999999999999", " 1"})
        EXPECT_FALSE(DateTime::ParseBinaryText(bad)) << bad;
    EXPECT_FALSE(DateTime::FromBinary(DateTime::kLocalFlag | DateTime::kTicksMask));  // past year 9999
}

TEST(DateTime, ReadsBackAsLocalTimeInTheCurrentZone)
{
    {
        // In a POSIX zone string the sign runs the other way from usual: JST-9 is nine hours ahead
        // of UTC.
        ZoneGuard zone("JST-9");
        DateTime y2k = DateTime::Utc(2000, 1, 1);
        CalendarTime local = DateTime::FromBinary(y2k.ToBinary())->ToLocal();
        EXPECT_EQ(local.ToString(), "2000-01-01 09:00:00");
        EXPECT_EQ(local.utcOffsetSeconds, 9 * 3600);
        EXPECT_EQ(DateTime::Local(2000, 1, 1, 9), y2k);
        // No kind: the ticks are a local wall-clock reading, 09:00 local is midnight UTC.
        EXPECT_EQ(DateTime::FromBinary(DateTime::Utc(2000, 1, 1, 9).utcTicks()), y2k);
    }
    {
        // Daylight time runs from the second Sunday in March to the first Sunday in November. Noon
        // is therefore 17:00 UTC in January, at five hours behind, and 16:00 UTC in July, at four.
        ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(DateTime::Local(2026, 1, 15, 12), DateTime::Utc(2026, 1, 15, 17));  // standard time
        EXPECT_EQ(DateTime::Local(2026, 7, 1, 12), DateTime::Utc(2026, 7, 1, 16));    // daylight time
        EXPECT_EQ(DateTime::Utc(2026, 7, 1, 16).ToLocal().utcOffsetSeconds, -4 * 3600);
    }
}

TEST(DateTime, ArithmeticInSecondsAndHours)
{
    DateTime mark = DateTime::Utc(2026, 3, 8, 6, 30);
    DateTime later = mark.AddHours(2.5);
    EXPECT_EQ(later, DateTime::Utc(2026, 3, 8, 9, 0));
    EXPECT_DOUBLE_EQ(later.SecondsSince(mark), 9000.0);
    EXPECT_DOUBLE_EQ(mark.SecondsSince(later), -9000.0);
    EXPECT_EQ(static_cast<long>(later.SecondsSince(mark) / 3600), 2);  // whole hours, toward zero
    EXPECT_EQ(static_cast<long>(mark.SecondsSince(later) / 3600), -2);
    EXPECT_DOUBLE_EQ(mark.AddSeconds(0.25).SecondsSince(mark), 0.25);
    EXPECT_EQ(mark.AddHours(-1), DateTime::Utc(2026, 3, 8, 5, 30));
    // Crossing a month end and a leap day.
    EXPECT_EQ(DateTime::Utc(2024, 2, 28, 23).AddHours(2), DateTime::Utc(2024, 2, 29, 1));
    // Saturates instead of leaving the range.
    EXPECT_EQ(DateTime().AddHours(-1), DateTime());
    EXPECT_EQ(DateTime::Utc(9999, 12, 31).AddHours(48).utcTicks(), DateTime::kMaxTicks);
}

TEST(Clock, ManualClockMovesOnlyWhenTold)
{
    ManualClock clock(DateTime::Utc(2026, 5, 1, 12));
    EXPECT_EQ(clock.Now(), DateTime::Utc(2026, 5, 1, 12));
    clock.AdvanceSeconds(3600 + 90);
    EXPECT_EQ(clock.Now(), DateTime::Utc(2026, 5, 1, 13, 1, 30));
    // Setting can also move the clock backwards, here from 2026 to 2020.
    clock.Set(DateTime::Utc(2020, 1, 1));
    EXPECT_EQ(clock.Now(), DateTime::Utc(2020, 1, 1));
}

TEST(Clock, SystemClockIsNearTheCLibraryTime)
{
    SystemClock clock;
    double unixNow = clock.Now().SecondsSince(DateTime::Utc(1970, 1, 1));
    // The C library counts whole seconds and is read slightly later, so the two may differ by a
    // fraction of a second or more; two seconds leaves room for that.
    EXPECT_NEAR(unixNow, static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(Clock, RandomRangeExcludesMaxAndCoversTheRange)
{
    ManualClock clock;
    std::set<int> seen;
    // If the draws are even, the chance that 2000 of them miss one of four values is below 4 x
    // 0.75^2000, so the check that all four were seen does not fail by luck.
    for (int i = 0; i < 2000; ++i) {
        int v = clock.RandomRange(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        int w = clock.RandomRange(-3, -1);
        ASSERT_TRUE(w == -3 || w == -2);
        float f = clock.RandomValue();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(clock.RandomRange(5, 5), 5);
    // When the maximum is not above the minimum, the minimum comes back: 5 for the empty range and
    // 7 for the reversed one.
    EXPECT_EQ(clock.RandomRange(7, 2), 7);
    EXPECT_EQ(clock.RandomRange(INT32_MIN, INT32_MIN + 1), INT32_MIN);

    // Same seed, same sequence.
    ManualClock a(DateTime(), 99), b(DateTime(), 99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.RandomRange(0, 1000), b.RandomRange(0, 1000));
}

TEST(Clock, UuidsAreVersion4InCanonicalForm)
{
    SystemClock clock;
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    std::set<char> variants;
    for (int i = 0; i < 500; ++i) {
        std::string id = clock.NewUuid();
        ASSERT_EQ(id.size(), 36u);
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        // Index 19 follows 8+1+4+1+4+1 characters and is the first digit of the fourth group,
        // which the form limits to 8, 9, a or b.
        variants.insert(id[19]);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 500u);
    EXPECT_EQ(variants.size(), 4u);  // all of 8, 9, a, b appear: the other bits are random
    // Two system clocks do not share a sequence.
    EXPECT_NE(SystemClock().NewUuid(), SystemClock().NewUuid());
}

TEST(DateTime, ParsesAUtcMomentToTheSecondAndNothingElse)
{
    ASSERT_TRUE(DateTime::ParseIsoUtc("2026-01-01T12:00:00Z"));
    EXPECT_EQ(*DateTime::ParseIsoUtc("2026-01-01T12:00:00Z"), DateTime::Utc(2026, 1, 1, 12));
    EXPECT_EQ(*DateTime::ParseIsoUtc("0001-01-01T00:00:00Z"), DateTime());
    EXPECT_EQ(*DateTime::ParseIsoUtc("2024-02-29T23:59:59Z"), DateTime::Utc(2024, 2, 29, 23, 59, 59));
    // The layout is fixed, with a capital T and Z. Missing seconds or zone, fractions, offsets, a
    // sign in place of a digit, year 0 and fields out of range all yield no value.
    for (const char* bad :
         {"", "2026-01-01", "2026-01-01T12:00:00", "2026-01-01 12:00:00Z", "2026-01-01T12:00Z",
          "2026-13-01T12:00:00Z", "2025-02-29T12:00:00Z", "2026-01-01T24:00:00Z", "2026-01-01T12:60:00Z",
          "0000-01-01T00:00:00Z", "2026-01-01T12:00:00+01:00", "2026-01-01T12:00:00.5Z",
          "+026-01-01T12:00:00Z", "2026-01-01t12:00:00z"})
        EXPECT_FALSE(DateTime::ParseIsoUtc(bad)) << bad;
}
