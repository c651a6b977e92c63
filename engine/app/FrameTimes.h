#pragma once
// The numbers of the desktop's frame-time overlay: the last frame's time (from the start of one
// frame to the start of the next), how much of it went on drawing, and the slowest frame of the
// last second.
#include <deque>
#include <string>

namespace ink {

class FrameTimes
{
  public:
    // A frame that started `at` seconds into the run, lasted frameMs, drawMs of it drawing.
    void Add(double at, double frameMs, double drawMs);

    double frameMs() const { return frame_; }
    double drawMs() const { return draw_; }
    // The slowest frame among those that started less than a second before the last one did.
    double slowestMs() const;
    // "frame 4.2 ms  draw 1.3 ms  slowest 9.8 ms"; empty before the first frame.
    std::string Line() const;

  private:
    struct Frame
    {
        double at, ms;
    };
    std::deque<Frame> second_;  // the frames of the last second, oldest first
    double frame_ = 0, draw_ = 0;
};

}  // namespace ink
