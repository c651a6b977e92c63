/*
 * Checks the thread that runs the simulated networks' callbacks. Work is scheduled with a delay
 * but waits until Release passes a time at or beyond its due time. With true as its second
 * argument Release returns after the due work has run; with false the work runs beside the caller,
 * and Settle waits for it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/NetworkThread.h"
#include "engine/core/Log.h"

using ink::ads::NetworkThread;

namespace {

// Written on the network thread, read on the main thread once it has settled.
struct Seen
{
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<std::thread::id> threads;
    void Add(const std::string& n)
    {
        std::lock_guard lock(mutex);
        names.push_back(n);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Names()
    {
        std::lock_guard lock(mutex);
        return names;
    }
};

}  // namespace

TEST(NetworkThread, RunsReleasedWorkOnItsOwnThreadInDueOrderThenSchedulingOrder)
{
    Seen seen;
    NetworkThread thread;
    // Scheduled out of due order on purpose; the two entries with delay 0 check that ties keep the
    // order of scheduling.
    thread.Schedule(0.2, [&] { seen.Add("late"); });
    thread.Schedule(0, [&] { seen.Add("first"); });
    thread.Schedule(0.1, [&] { seen.Add("middle"); });
    thread.Schedule(0, [&] { seen.Add("second"); });
    thread.Settle();
    EXPECT_TRUE(seen.Names().empty()) << "nothing runs before a frame releases it";

    thread.Release(0, false);
    thread.Settle();
    EXPECT_EQ(seen.Names(), (std::vector<std::string>{"first", "second"}));
    // At 0.15 the work due at 0.1 runs and the work due at 0.2 stays, hence one left waiting.
    thread.Release(0.15, true);  // lockstep: returns once the work has run
    EXPECT_EQ(seen.Names(), (std::vector<std::string>{"first", "second", "middle"}));
    EXPECT_EQ(thread.waiting(), 1u);
    thread.Release(0.2, true);
    EXPECT_EQ(seen.Names(), (std::vector<std::string>{"first", "second", "middle", "late"}));
    // Read without the lock: the lockstep release has returned and no released work is left to add
    // to the list.
    for (auto id : seen.threads) EXPECT_NE(id, std::this_thread::get_id());

    // Delays count from the last release, also for work scheduled by work on the thread.
    thread.Schedule(0.5, [&] {
        seen.Add("from the thread");
        thread.Schedule(0, [&] { seen.Add("chained"); });
    });
    // The last release was at 0.2, so a delay of 0.5 falls due at 0.7 and a release at 0.6 must
    // run nothing.
    thread.Release(0.6, true);
    EXPECT_EQ(seen.Names().size(), 4u);
    thread.Release(0.7, true);
    // The chained work is scheduled while the release at 0.7 is being worked off and is due at 0.7
    // as well; the repeated release gives it its turn.
    thread.Release(0.7, true);
    auto names = seen.Names();
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[4], "from the thread");
    EXPECT_EQ(names[5], "chained");
}

TEST(NetworkThread, FailingWorkIsLoggedAndStoppingDropsWhatIsLeft)
{
    ink::LogCapture log;
    // Declared outside the block so that it outlives the thread whose work refers to it, and can
    // be read after the thread is gone.
    std::atomic<int> ran{0};
    {
        NetworkThread thread;
        // Scheduled ahead of the counting work, which shows that an exception does not end the
        // thread or the work behind it.
        thread.Schedule(0, [] { throw std::runtime_error("listener blew up"); });
        thread.Schedule(0, [&] { ++ran; });
        thread.Schedule(5, [&] { ++ran; });  // never released
        thread.Release(0, true);
        EXPECT_EQ(ran.load(), 1);
    }
    EXPECT_EQ(ran.load(), 1);
    EXPECT_TRUE(log.Contains("listener blew up"));
}

TEST(NetworkThread, WorkScheduledFromManyThreadsRunsExactlyOnce)
{
    std::atomic<int> ran{0};
    NetworkThread thread;
    std::vector<std::thread> posters;
    for (int p = 0; p < 4; ++p)
        posters.emplace_back([&] {
            for (int i = 0; i < 200; ++i) thread.Schedule(0, [&] { ++ran; });
        });
    // These releases do not wait, so scheduling, releasing and running overlap.
    for (int frame = 0; frame < 20; ++frame) thread.Release(frame * 0.016, false);
    for (auto& t : posters) t.join();
    // After the joins nothing more is scheduled, and the loop's last release was at 19 x 0.016 =
    // 0.304, so this one at 1 covers whatever is left: 4 threads x 200 = 800.
    thread.Release(1, true);
    EXPECT_EQ(ran.load(), 800);
}
