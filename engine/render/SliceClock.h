#pragma once
// Work spread over frames a slice at a time reads the clock only now and then: after a count of
// triangles, each weighed by the pixels it may cover (one large triangle costs as much as many
// small ones).
#include <chrono>

#include "engine/render/Raster.h"

namespace ink {

class SliceClock
{
  public:
    using Clock = std::chrono::steady_clock;
    explicit SliceClock(Clock::time_point deadline) : deadline_(deadline) {}

    // Whether the slice is over, with `t` (as far as it lies inside `within`) counted as done.
    bool Late(const raster::Triangle& t, const raster::Box& within)
    {
        const raster::Box b = t.bounds().Intersect(within);
        work_ += 1 + (b.empty() ? 0 : long(b.width()) * b.height() / 256);
        if (work_ < 512) return false;
        work_ = 0;
        return Over();
    }
    bool Over() const { return Clock::now() >= deadline_; }

  private:
    Clock::time_point deadline_;
    long work_ = 0;
};

}  // namespace ink
