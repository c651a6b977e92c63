// The frame-time overlay's numbers: the slowest frame is that of the last second only.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FrameTimes.h"

using ink::FrameTimes;

TEST(FrameTimes, TheSlowestFrameIsThatOfTheLastSecond)
{
    struct Frame
    {
        double at, ms, drawMs;
        double slowest;  // expected after this frame
    };
    const std::vector<Frame> frames = {
        {0.00, 16.7, 2.0, 16.7},
        {0.02, 40.0, 30.0, 40.0},  // a hitch
        {0.50, 16.7, 1.0, 40.0},
        {1.01, 16.7, 1.0, 40.0},  // the hitch started 0.99 s before: still in the window
        {1.02, 17.0, 1.2, 17.0},  // exactly a second after it: gone
        {3.00, 12.0, 0.5, 12.0},  // after a pause every older frame is gone
    };
    FrameTimes times;
    EXPECT_EQ(times.Line(), "");
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.at);
        times.Add(f.at, f.ms, f.drawMs);
        EXPECT_DOUBLE_EQ(times.frameMs(), f.ms);
        EXPECT_DOUBLE_EQ(times.drawMs(), f.drawMs);
        EXPECT_DOUBLE_EQ(times.slowestMs(), f.slowest);
    }
    EXPECT_EQ(times.Line(), "frame 12.0 ms  draw 0.5 ms  slowest 12.0 ms");
}
