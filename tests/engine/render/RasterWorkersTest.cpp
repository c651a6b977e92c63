// The raster workers: every task runs once, failures come back to the caller, work started from
// inside a task still finishes, and bands cover their rows exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/RasterWorkers.h"

using ink::raster::InBands;
using ink::raster::Workers;

namespace {

// The shared workers with `helpers` helper threads for one test; as they were afterwards.
struct WithHelpers
{
    // Read before the constructor's body changes the count, since member initialisers run first.
    // threads() includes the calling thread, hence the minus one: 4 threads mean 3 helpers.
    int before = Workers::Shared().threads() - 1;
    explicit WithHelpers(int helpers) { Workers::Shared().SetHelpers(helpers); }
    // Runs on every way out of the scope, a failed ASSERT's early return included, so later tests
    // find the shared workers as they were.
    ~WithHelpers() { Workers::Shared().SetHelpers(before); }
};

}  // namespace

TEST(RasterWorkers, EveryTaskRunsOnceWhateverTheNumberOfThreads)
{
    for (int helpers : {0, 1, 3, 7}) {
        WithHelpers w(helpers);
        EXPECT_EQ(Workers::Shared().threads(), helpers + 1);
        for (int count : {0, 1, 2, 5, 64, 1000}) {
            SCOPED_TRACE(std::to_string(helpers) + " helpers, " + std::to_string(count) + " tasks");
            // Sized once at construction, because atomics can be neither copied nor moved when a
            // vector grows.
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            // Three rounds add to the same counters, so a task skipped or repeated in one round
            // leaves a total other than 3. With a count of 0 no index is valid, and at() would
            // throw if the task ran at all.
            for (int round = 0; round < 3; ++round)
                Workers::Shared().Run(count, [&](int i) { ++runs.at(std::size_t(i)); });
            for (int i = 0; i < count; ++i) EXPECT_EQ(runs[std::size_t(i)].load(), 3) << i;
        }
    }
}

TEST(RasterWorkers, AFailingTaskIsReportedToTheCallerOnceTheOthersAreDone)
{
    WithHelpers w(3);
    std::atomic<int> done{0};
    EXPECT_THROW(Workers::Shared().Run(40,
                                       [&](int i) {
                                           // Throws before the increment, so 39 of the 40 tasks
                                           // count. That total holds only if Run still runs the
                                           // remaining tasks after the failure and waits for them
                                           // before it rethrows.
                                           if (i == 17) throw std::runtime_error("task 17");
                                           ++done;
                                       }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 39);
    // The workers go on working afterwards.
    std::atomic<int> again{0};
    Workers::Shared().Run(10, [&](int) { ++again; });
    EXPECT_EQ(again.load(), 10);
}

TEST(RasterWorkers, WorkStartedInsideATaskRunsThereAndFinishes)
{
    WithHelpers w(3);
    std::atomic<int> inner{0};
    // Six outer tasks on four threads can keep every thread busy, so an inner Run that waited for
    // an idle helper could hang. Finished, the count is 6 * 5 = 30.
    Workers::Shared().Run(6, [&](int) { Workers::Shared().Run(5, [&](int) { ++inner; }); });
    EXPECT_EQ(inner.load(), 30);
}

TEST(RasterWorkers, BandsCoverTheRowsOnceInWholeMultiplesOfTheAlignment)
{
    struct Case
    {
        int y0, y1, align, minRows;
    };
    // Among these are a start off any round number (37), a single row below the minimum (5 to 6),
    // and an end that is no multiple of the alignment (500 with 7).
    const Case cases[] = {
        {0, 1920, 64, 64}, {0, 100, 64, 64}, {37, 1003, 1, 32}, {5, 6, 1, 32}, {0, 500, 7, 1}};
    for (int helpers : {0, 3}) {
        WithHelpers w(helpers);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.y0) + ".." + std::to_string(c.y1) + " align " +
                         std::to_string(c.align));
            std::mutex m;
            std::vector<std::pair<int, int>> bands;
            InBands(c.y0, c.y1, c.align, c.minRows, [&](int, int b0, int b1) {
                // Bands may arrive from several threads at once and in any order, hence the lock
                // here and the sort before neighbours are compared.
                std::lock_guard lock(m);
                bands.emplace_back(b0, b1);
            });
            std::sort(bands.begin(), bands.end());
            ASSERT_FALSE(bands.empty());
            EXPECT_EQ(bands.front().first, c.y0);
            EXPECT_EQ(bands.back().second, c.y1);
            for (std::size_t i = 0; i < bands.size(); ++i) {
                EXPECT_LT(bands[i].first, bands[i].second);
                if (i > 0) {
                    EXPECT_EQ(bands[i].first, bands[i - 1].second);  // no gap, no overlap
                    EXPECT_EQ(bands[i].first % c.align, 0);
                }
                // The last band is exempt, as it takes what is left: rows 0 to 100 with an
                // alignment and minimum of 64 can only split into 0 to 64 and 64 to 100.
                if (i + 1 < bands.size()) {
                    EXPECT_GE(bands[i].second - bands[i].first, c.minRows);
                }
            }
            // About two a thread, never more than the rows allow.
            EXPECT_LE(int(bands.size()), 2 * Workers::Shared().threads() + 1);
            // Rows divided by the minimum, rounded up: 100 rows at 64 allow 2 bands, a single row
            // at 32 allows 1.
            EXPECT_LE(int(bands.size()), (c.y1 - c.y0 + c.minRows - 1) / c.minRows);
        }
    }
}
