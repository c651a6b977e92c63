/*
 * Checks two analytics sinks: one appends each event to a file as a line of JSON stamped by the
 * given clock, the other keeps events in memory. The clock is moved by hand, so the stamps can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Clock.h"
#include "tests/engine/platform/TempFolder.h"

using namespace ink;

TEST(Analytics, FileSinkAppendsOneJsonLinePerEvent)
{
    ink::testing::TempFolder folder;
    // At 10,000,000 ticks a second, 1,230,000 ticks are 0.123 s, hence the .123 in both stamps.
    // Adding 61 s to 05:42:59 gives 05:44:00.
    ManualClock clock(DateTime::Utc(2026, 12, 23, 5, 42, 59) + Ticks(1'230'000));
    auto file = FileAnalytics::FileIn(folder.path() / "data");
    {
        FileAnalytics sink(file, clock);
        ASSERT_TRUE(sink.ok());
        sink.SendEvent("LaunchGame");
    }
    {
        FileAnalytics sink(file, clock);  // a later run appends
        clock.AdvanceSeconds(61);
        sink.SendEvent("LevelStart", {{"level", "3"}, {"quote\"", "line\nbreak"}});
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"time":"2026-12-23T05:42:59.123Z","event":"LaunchGame","params":{}})");
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["time"], "2026-12-23T05:44:00.123Z");
    EXPECT_EQ(second["event"], "LevelStart");
    EXPECT_EQ(second["params"]["level"], "3");
    EXPECT_EQ(second["params"]["quote\""], "line\nbreak");
    EXPECT_EQ(second["params"].size(), 2u);
}

TEST(Analytics, UnwritableFileIsReportedAndEventsAreDropped)
{
    ink::testing::TempFolder folder;
    ManualClock clock;
    LogCapture log;
    FileAnalytics sink(folder.path(), clock);  // a folder cannot be opened as a file
    EXPECT_FALSE(sink.ok());
    sink.SendEvent("LaunchGame");
    // The failed opening and the dropped event together log one error, so dropping adds none of
    // its own.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Analytics, MemorySinkRecordsEventsInOrder)
{
    MemoryAnalytics sink;
    sink.SendEvent("LevelStart");
    // The parameters may be left out, as in the call before, which is recorded with an empty map.
    sink.SendEvent("Level7Enter", {{"k", "v"}});
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"LevelStart", "Level7Enter"}));
    EXPECT_TRUE(sink.events()[0].params.empty());
    EXPECT_EQ(sink.events()[1].params.at("k"), "v");
}
