#pragma once
// A moment in time: UTC ticks of 100 ns since 0001-01-01 00:00:00, the range 0001..9999.
// Local readings go through the C library's time zone (the TZ environment variable on desktop).
//
// The binary form is a signed 64-bit value: bit 63 set marks a local time, bits 0..61 hold the UTC
// ticks; it is read back as local time. FromBinary also reads the two other kinds: bit 62 alone
// (a UTC time: the same ticks) and neither bit (ticks of a local wall-clock reading).
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ink {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A calendar reading of a moment, local or UTC.
struct CalendarTime
{
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t subsecondTicks = 0;
    int utcOffsetSeconds = 0;  // local minus UTC; 0 for a UTC reading
    // "YYYY-MM-DD HH:MM:SS"
    std::string ToString() const;
};

class DateTime
{
  public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kLocalFlag = std::int64_t(1) << 62 << 1;    // bit 63
    static constexpr std::int64_t kUtcFlag = std::int64_t(1) << 62;           // bit 62
    static constexpr std::int64_t kTicksMask = (std::int64_t(1) << 62) - 1;   // bits 0..61

    DateTime() = default;  // 0001-01-01 00:00:00 UTC
    // Throws std::out_of_range outside 0..kMaxTicks.
    static DateTime FromUtcTicks(std::int64_t ticks);
    static DateTime FromSystemTime(std::chrono::system_clock::time_point t);
    // A UTC calendar reading; throws std::out_of_range for an invalid date or time.
    static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // A local calendar reading (the C library decides daylight saving for it).
    static DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // "YYYY-MM-DDTHH:MM:SSZ", a UTC moment to the second; empty for any other text or an invalid date.
    static std::optional<DateTime> ParseIsoUtc(std::string_view text);

    std::int64_t utcTicks() const { return ticks_; }
    std::chrono::system_clock::time_point ToSystemTime() const;
    CalendarTime ToUtc() const;
    CalendarTime ToLocal() const;

    std::int64_t ToBinary() const { return ticks_ | kLocalFlag; }
    std::string ToBinaryText() const { return std::to_string(ToBinary()); }
    // Empty when the ticks lie outside 0001..9999.
    static std::optional<DateTime> FromBinary(std::int64_t binary);
    // The decimal text of a binary form; empty when it is not a whole number or out of range.
    static std::optional<DateTime> ParseBinaryText(std::string_view text);

    // Arithmetic saturates at the ends of the range.
    DateTime operator+(Ticks d) const;
    DateTime operator-(Ticks d) const { return *this + (-d); }
    Ticks operator-(DateTime other) const { return Ticks(ticks_ - other.ticks_); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    // this − earlier, in seconds (negative when `earlier` is later).
    double SecondsSince(DateTime earlier) const;

    auto operator<=>(const DateTime&) const = default;

  private:
    explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

// Whole and fractional seconds of a tick count.
inline double TotalSeconds(Ticks d)
{
    return static_cast<double>(d.count()) / DateTime::kTicksPerSecond;
}

}  // namespace ink
