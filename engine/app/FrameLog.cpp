/*
 * Turns the collected frame records into text: a table with one row a frame, and a summary with
 * one line a column. Write saves the table, while SummaryLines runs Summarise once for each timing
 * column, picked by a pointer to member.
 */
#include "engine/app/FrameLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace ink {

std::string FrameLog::Text() const
{
    std::string text = "# frame at_s step_ms draw_ms frame_ms\n";
    char line[128];
    for (const FrameRecord& f : frames_) {
        std::snprintf(line, sizeof line, "%ld %.4f %.3f %.3f %.3f\n", f.frame, f.at, f.stepMs, f.drawMs,
                      f.frameMs);
        text += line;
    }
    return text;
}

std::string FrameLog::Write(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot open " + path;
    out << Text();
    // Closing flushes the buffered text, so a failure that shows only then is still seen by the
    // test below.
    out.close();
    if (!out) return "cannot write " + path;
    return {};
}

FrameSummary Summarise(const std::vector<FrameRecord>& frames, double FrameRecord::*column)
{
    FrameSummary s;
    s.count = frames.size();
    if (frames.empty()) return s;
    std::vector<double> values;
    values.reserve(frames.size());
    for (const FrameRecord& f : frames) {
        values.push_back(f.*column);
        // The initial -1 makes the first frame the slowest whatever its time; on a tie the earlier
        // frame stays.
        if (s.slowestFrame < 0 || f.*column > s.slowest) {
            s.slowest = f.*column;
            s.slowestFrame = f.frame;
        }
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    // Nearest rank: the smallest value with at least 99 % of the frames at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * double(n)));
    // Ranks count from 1. With 150 frames the rank is ceil(148.5) = 149, index 148; with 10 frames
    // it is 10, so the p99 equals the slowest.
    s.p99 = values[std::max<std::size_t>(rank, 1) - 1];
    return s;
}

std::string FrameLog::SummaryLines() const
{
    struct Column
    {
        const char* name;
        double FrameRecord::*field;
    };
    const Column columns[] = {
        {"frame", &FrameRecord::frameMs}, {"step", &FrameRecord::stepMs}, {"draw", &FrameRecord::drawMs}};
    std::string text;
    char line[160];
    for (const Column& c : columns) {
        const FrameSummary s = Summarise(frames_, c.field);
        std::snprintf(line, sizeof line, "%s: median %.2f ms, p99 %.2f ms, slowest %.2f ms (frame %ld)\n",
                      c.name, s.median, s.p99, s.slowest, s.slowestFrame);
        text += line;
    }
    return text;
}

}  // namespace ink
