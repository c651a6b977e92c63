#pragma once
// --frame-log: every frame's times, kept in memory while the game runs (so the file costs the
// frames nothing) and written at the end, one line a frame, with a summary of the slow ones.
#include <cstddef>
#include <string>
#include <vector>

namespace ink {

struct FrameRecord
{
    long frame = 0;      // 0 for the first frame
    double at = 0;       // the game's time at its start, seconds
    double stepMs = 0;   // input, scripts, the runtime's step
    double drawMs = 0;   // drawing the scene
    double frameMs = 0;  // the whole frame, from its start to the next one's (a window's
                         // present and its wait for the display included)
};

// The median, the 99th percentile (nearest rank) and the slowest of one column.
struct FrameSummary
{
    std::size_t count = 0;
    double median = 0, p99 = 0, slowest = 0;
    long slowestFrame = -1;
};

class FrameLog
{
  public:
    void Add(const FrameRecord& record) { frames_.push_back(record); }
    const std::vector<FrameRecord>& frames() const { return frames_; }

    // A header line starting with '#', then "frame at_s step_ms draw_ms frame_ms" per frame.
    std::string Text() const;
    // Empty on success; otherwise why the file could not be written.
    std::string Write(const std::string& path) const;
    // "frame: median 1.20 ms, p99 8.40 ms, slowest 25.10 ms (frame 93)" for each column.
    std::string SummaryLines() const;

  private:
    std::vector<FrameRecord> frames_;
};

FrameSummary Summarise(const std::vector<FrameRecord>& frames, double FrameRecord::*column);

}  // namespace ink
