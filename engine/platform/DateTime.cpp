/*
 * Converts between UTC ticks and calendar readings, the system clock, the binary form and text.
 * Calendar output goes through SplitUnix to whole Unix seconds, then through the C library, and
 * FromTm adds the leftover ticks back. Input is checked on the way in: FromUtcTicks and Utc throw
 * std::out_of_range, which the FromBinary and ParseIsoUtc readers turn into an empty result.
 * Arithmetic clamps to the range instead of throwing.
 */
#include "engine/platform/DateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace ink {
namespace {

using namespace std::chrono;

constexpr std::int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;

// Seconds since 1970 (floored) and the ticks left over.
void SplitUnix(std::int64_t ticks, std::int64_t& unixSeconds, std::int64_t& rest)
{
    // Division truncates toward zero, so a moment before 1970 leaves a negative remainder. One
    // tick before the epoch gives 0 and -1, which the correction turns into second -1 with
    // 9,999,999 ticks left over.
    std::int64_t since = ticks - DateTime::kUnixEpochTicks;
    unixSeconds = since / DateTime::kTicksPerSecond;
    rest = since % DateTime::kTicksPerSecond;
    if (rest < 0) {
        rest += DateTime::kTicksPerSecond;
        --unixSeconds;
    }
}

// struct tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is January 2024.
CalendarTime FromTm(const std::tm& tm, std::int64_t rest, int offset)
{
    CalendarTime c;
    c.year = tm.tm_year + 1900;
    c.month = tm.tm_mon + 1;
    c.day = tm.tm_mday;
    c.hour = tm.tm_hour;
    c.minute = tm.tm_min;
    c.second = tm.tm_sec;
    c.subsecondTicks = rest;
    c.utcOffsetSeconds = offset;
    return c;
}

}  // namespace

std::string CalendarTime::ToString() const
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

DateTime DateTime::FromUtcTicks(std::int64_t ticks)
{
    if (ticks < 0 || ticks > kMaxTicks)
        throw std::out_of_range("date-time ticks out of range: " + std::to_string(ticks));
    return DateTime(ticks);
}

DateTime DateTime::FromSystemTime(system_clock::time_point t)
{
    // The cast drops whatever is finer than 100 ns, and FromUtcTicks then checks the range.
    return FromUtcTicks(kUnixEpochTicks + duration_cast<Ticks>(t.time_since_epoch()).count());
}

system_clock::time_point DateTime::ToSystemTime() const
{
    return system_clock::time_point(duration_cast<system_clock::duration>(Ticks(ticks_ - kUnixEpochTicks)));
}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second)
{
    year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                       std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses days the month lacks, such as 30 February. Second 60 is refused too, so leap
    // seconds have no reading.
    if (year < 1 || year > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        throw std::out_of_range("invalid date-time");
    static constexpr sys_days kYearOne = std::chrono::year(1) / January / 1;
    // Days are counted from 0001-01-01, tick 0. For 1970-01-01 that is 719,162 days, which times
    // kTicksPerDay gives kUnixEpochTicks.
    std::int64_t days = (sys_days(ymd) - kYearOne).count();
    return DateTime(days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond);
}

DateTime DateTime::Local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative flag makes mktime work out whether daylight saving applies; 0 would read summer
    // times as standard time.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1) && !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31))
        throw std::out_of_range("local date-time cannot be converted");
    // A reading whose UTC moment falls outside the range throws here as well, with the same
    // exception type.
    return FromUtcTicks(kUnixEpochTicks + static_cast<std::int64_t>(t) * kTicksPerSecond);
}

CalendarTime DateTime::ToUtc() const
{
    std::int64_t secs, rest;
    SplitUnix(ticks_, secs, rest);
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm, rest, 0);
}

CalendarTime DateTime::ToLocal() const
{
    std::int64_t secs, rest;
    SplitUnix(ticks_, secs, rest);
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_gmtoff is seconds east of UTC with daylight saving included, so a zone two hours ahead
    // gives 7200.
    return FromTm(tm, rest, static_cast<int>(tm.tm_gmtoff));
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary)
{
    // Masking removes both kind bits, so the ticks cannot be negative and one upper check is
    // enough.
    std::int64_t ticks = binary & kTicksMask;
    if (ticks > kMaxTicks) return std::nullopt;
    if ((binary & kLocalFlag) || (binary & kUtcFlag)) return DateTime(ticks);
    // No kind: the ticks are a wall-clock reading in the local zone.
    DateTime wall(ticks);
    // ToUtc serves here just to split the ticks into fields without a zone shift; Local then reads
    // those fields in the local zone. Local works in whole seconds, so the subsecond ticks are
    // added afterwards.
    CalendarTime c = wall.ToUtc();
    try {
        return Local(c.year, c.month, c.day, c.hour, c.minute, c.second) + Ticks(c.subsecondTicks);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::optional<DateTime> DateTime::ParseBinaryText(std::string_view text)
{
    std::int64_t value = 0;
    // from_chars takes a leading minus, which ToBinaryText output has because bit 63 is set, but
    // no plus sign or spaces. The end check refuses trailing characters.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return FromBinary(value);
}

std::optional<DateTime> DateTime::ParseIsoUtc(std::string_view text)
{
    // Fixed positions: digits everywhere except the separators.
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
    // The length must match first, since the loop and number() index by fixed position.
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int n = 0;
        for (std::size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    try {
        // The shape check proves digits, not ranges: month 13 gets this far and Utc throws.
        return Utc(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

DateTime DateTime::operator+(Ticks d) const
{
    std::int64_t n = d.count();
    // Comparing against kMaxTicks - n avoids forming a sum that could overflow. Below, 5 ticks
    // plus -10 gives 0.
    if (n > 0 && ticks_ > kMaxTicks - n) return DateTime(kMaxTicks);
    if (n < 0 && ticks_ < -n) return DateTime(0);
    return DateTime(ticks_ + n);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    double t = std::round(seconds * kTicksPerSecond);
    if (std::isnan(t)) return *this;
    // Clamping comes before the cast because converting a double outside the int64 range is
    // undefined. A shift of kMaxTicks or more reaches the end of the range from any start, so the
    // result is the same as adding it.
    if (!(t < static_cast<double>(kMaxTicks))) return DateTime(kMaxTicks);
    if (!(t > -static_cast<double>(kMaxTicks))) return DateTime(0);
    return *this + Ticks(static_cast<std::int64_t>(t));
}

double DateTime::SecondsSince(DateTime earlier) const
{
    return TotalSeconds(*this - earlier);
}

}  // namespace ink
