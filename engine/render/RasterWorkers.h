#pragma once
// A few helper threads for the CPU rasteriser: a picture, or a box of the frame, is split into bands
// of rows, and the bands are drawn at once, the calling thread drawing its share. Each band draws
// the same work clipped to its own rows, in the same order, so the pixels come out exactly as
// drawn by one thread. Only pixels are touched on the helpers: everything the drawing reads stays
// unchanged until the call returns.
#include <functional>

namespace ink::raster {

class Workers
{
  public:
    // The shared helpers; their number starts at one fewer than the processors (at most
    // kMaxHelpers), or at INK_RASTER_THREADS - 1 when that is set.
    static Workers& Shared();
    static constexpr int kMaxHelpers = 7;

    // Runs task(i) for every i in [0, count) and returns once all have; tasks run in any order, on
    // any of the threads. An exception thrown by a task is thrown here once all are done.
    void Run(int count, const std::function<void(int)>& task);

    // Threads drawing at once: the helpers and the calling thread.
    int threads() const;
    // 0: everything on the calling thread.
    void SetHelpers(int helpers);

    ~Workers();
    struct State;  // the threads and the job under way (RasterWorkers.cpp)

  private:
    Workers();
    State* state_;
};

// Rows [y0, y1) cut into bands of whole multiples of `align` rows (the last one may be shorter),
// about two for each thread drawing, none shorter than `minRows` unless the box is: calls
// band(i, b0, b1) for each, spread over the workers when there is more than one band.
void InBands(int y0, int y1, int align, int minRows, const std::function<void(int, int, int)>& band);

}  // namespace ink::raster
