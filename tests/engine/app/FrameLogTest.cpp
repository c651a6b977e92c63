// The frame log's lines and its summary of the slow frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/FrameLog.h"

using namespace ink;

// Checks a per-frame log through its text, its file and its statistics. Records go in through Add,
// and Text and SummaryLines are compared with the exact output, so a change of rounding, column
// order or wording fails here. Summarise is also run alone on a vector of records, with a member
// pointer that picks the column to rank. A record holds frame number, start in seconds, then step,
// draw and whole-frame milliseconds.
TEST(FrameLog, WritesOneLineAFrameUnderAHeader)
{
    FrameLog log;
    EXPECT_EQ(log.Text(), "# frame at_s step_ms draw_ms frame_ms\n");
    log.Add({0, 0.0, 3.25, 12.5, 16.0});
    // Starts print with four decimals and durations with three: 1/60 becomes 0.0167 and 0.1234
    // becomes 0.123.
    log.Add({1, 1.0 / 60, 0.1234, 0.0005, 0.25});
    EXPECT_EQ(log.Text(),
              "# frame at_s step_ms draw_ms frame_ms\n"
              "0 0.0000 3.250 12.500 16.000\n"
              "1 0.0167 0.123 0.001 0.250\n");

    // The process id keeps test runs at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("ink_frame_log_" + std::to_string(::getpid()));
    ASSERT_EQ(log.Write(path.string()), "");
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, log.Text());
    std::filesystem::remove(path);
    // A missing folder is not created: Write reports the failure as non-empty text.
    EXPECT_NE(log.Write((std::filesystem::temp_directory_path() / "no-such-folder-ink" / "f.txt").string()),
              "");
}

TEST(FrameLog, SummaryGivesTheMedianTheNinetyNinthPercentileAndTheSlowestFrame)
{
    struct Case
    {
        const char* what;
        std::vector<double> drawMs;  // frames 0, 1, 2, ...
        double median, p99, slowest;
        long slowestFrame;
    };
    std::vector<double> hundred;  // 1..100 ms, shuffled by a stride so that order cannot help
    // 37 and 100 share no factor, so each of 1..100 appears once. The 100 falls on frame 27, as 27
    // * 37 = 999 leaves 99.
    for (int i = 0; i < 100; ++i) hundred.push_back(double((i * 37) % 100 + 1));
    std::vector<double> twoHundred;  // frame 150 is the one hitch
    // The 99th percentile of 200 frames is the 198th in sorted order, a 3; the 40 is the 200th.
    for (int i = 0; i < 200; ++i) twoHundred.push_back(i == 150 ? 40.0 : 1.0 + (i % 3));
    const std::vector<Case> cases = {
        {"none", {}, 0, 0, 0, -1},
        {"one", {5}, 5, 5, 5, 0},
        {"odd count", {3, 9, 1}, 3, 9, 9, 1},
        {"even count: the middle two's mean", {4, 1, 2, 8}, 3, 8, 8, 3},
        {"a tie: the first slowest", {7, 2, 7}, 7, 7, 7, 0},
        {"100 frames: p99 is the 99th", hundred, 50.5, 99, 100, 27},
        {"200 frames, one hitch: p99 below it", twoHundred, 2, 3, 40, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FrameRecord> frames;
        // The step column falls by 0.1 a frame from 100, so frame 0 is its slowest whatever the
        // draw times are.
        for (std::size_t i = 0; i < c.drawMs.size(); ++i)
            frames.push_back({long(i), double(i) / 60, 100.0 - double(i) * 0.1, c.drawMs[i], 0});
        const FrameSummary s = Summarise(frames, &FrameRecord::drawMs);
        EXPECT_EQ(s.count, c.drawMs.size());
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.p99, c.p99);
        EXPECT_DOUBLE_EQ(s.slowest, c.slowest);
        EXPECT_EQ(s.slowestFrame, c.slowestFrame);
        // Another column is summarised from its own values.
        if (!frames.empty()) EXPECT_EQ(Summarise(frames, &FrameRecord::stepMs).slowestFrame, 0);
    }
}

TEST(FrameLog, SummaryLinesNameEachColumn)
{
    FrameLog log;
    log.Add({0, 0, 1, 20, 30});
    log.Add({1, 0.0167, 2, 4, 8});
    log.Add({2, 0.0333, 3, 5, 9});
    EXPECT_EQ(log.SummaryLines(),
              "frame: median 9.00 ms, p99 30.00 ms, slowest 30.00 ms (frame 0)\n"
              "step: median 2.00 ms, p99 3.00 ms, slowest 3.00 ms (frame 2)\n"
              "draw: median 5.00 ms, p99 20.00 ms, slowest 20.00 ms (frame 0)\n");
}
