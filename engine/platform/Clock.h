#pragma once
// The clock and identity service: the current time, random numbers and random identifiers.
// SystemClock reads the system time and seeds its numbers from std::random_device; ManualClock is
// for tests: its time only moves when told and its numbers come from a fixed seed.
#include <cstdint>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/RandomSource.h"

namespace ink {

class Clock
{
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;

    // An integer in [min, max) (min when max <= min).
    int RandomRange(int min, int max) { return random_.Range(min, max); }
    float RandomRange(float min, float max) { return random_.Range(min, max); }
    float RandomValue() { return random_.Value(); }
    // A random version 4 UUID in its 36-character lower-case form.
    std::string NewUuid() { return random_.Uuid(); }
    RandomSource& random() { return random_; }

  protected:
    explicit Clock(RandomSource random) : random_(std::move(random)) {}

  private:
    RandomSource random_;
};

class SystemClock : public Clock
{
  public:
    SystemClock() : Clock(RandomSource::FromDevice()) {}
    DateTime Now() const override { return DateTime::FromSystemTime(std::chrono::system_clock::now()); }
};

class ManualClock : public Clock
{
  public:
    explicit ManualClock(DateTime start = DateTime::Utc(2025, 1, 1), std::uint64_t seed = 1)
        : Clock(RandomSource(seed)), now_(start)
    {
    }
    DateTime Now() const override { return now_; }
    void Set(DateTime t) { now_ = t; }
    void AdvanceSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }

  private:
    DateTime now_;
};

}  // namespace ink
