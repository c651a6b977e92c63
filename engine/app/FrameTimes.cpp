/*
 * Keeps the latest frame's times and a sliding one-second queue of frames, from which the slowest
 * is found on request.
 */
#include "engine/app/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace ink {

void FrameTimes::Add(double at, double frameMs, double drawMs)
{
    frame_ = frameMs;
    draw_ = drawMs;
    // Added before trimming: a frame at 3.0 s drops those at 2.0 s or earlier, never itself.
    second_.push_back({at, frameMs});
    while (!second_.empty() && second_.front().at <= at - 1.0) second_.pop_front();
}

double FrameTimes::slowestMs() const
{
    double slowest = 0;
    for (const Frame& f : second_) slowest = std::max(slowest, f.ms);
    return slowest;
}

std::string FrameTimes::Line() const
{
    if (second_.empty()) return {};
    char text[96];
    std::snprintf(text, sizeof text, "frame %.1f ms  draw %.1f ms  slowest %.1f ms", frame_, draw_,
                  slowestMs());
    return text;
}

}  // namespace ink
