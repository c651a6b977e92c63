/*
 * Spreads numbered tasks over helper threads that sleep between jobs, with the calling thread
 * taking its share. Run publishes a job under `m` and bumps `generation` to wake the helpers;
 * everyone then claims indices from the shared counter `next` until it passes `count`. Run returns
 * only when every task is counted and no helper still holds the job. InBands builds on this by
 * cutting a range of rows into aligned bands.
 */
#include "engine/render/RasterWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ink::raster {

struct Workers::State
{
    std::mutex m;
    std::condition_variable wake, done;
    std::vector<std::thread> threads;
    // The job under way (guarded by m, but for `next`).
    const std::function<void(int)>* task = nullptr;
    int count = 0;
    std::atomic<int> next{0};
    int finished = 0;  // tasks done
    int active = 0;    // helpers working on the job: it is not over before they have let go
    // Tells a sleeping helper that a job is new: it compares this with the last number it saw.
    unsigned long generation = 0;
    bool stop = false;
    std::exception_ptr error;
    std::mutex running;  // one job at a time; a second caller draws alone
};

namespace {

thread_local bool insideTask = false;

void Work(Workers::State& s, const std::function<void(int)>& task, int count)
{
    int done = 0;
    // Each index goes to exactly one thread. A task that throws still counts as done, otherwise
    // Run would wait for it forever; only the first exception is kept.
    for (int i; (i = s.next.fetch_add(1)) < count; ++done) {
        try {
            task(i);
        } catch (...) {
            std::lock_guard lock(s.m);
            if (!s.error) s.error = std::current_exception();
        }
    }
    if (done == 0) return;
    std::lock_guard lock(s.m);
    s.finished += done;
    if (s.finished == s.count) s.done.notify_all();
}

void Helper(Workers::State& s)
{
    insideTask = true;  // a task starting a job of its own draws it alone
    unsigned long seen = 0;
    std::unique_lock lock(s.m);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stop || s.generation != seen; });
        if (s.stop) return;
        seen = s.generation;
        // A helper may wake after the job has ended, or start with `seen` at 0 when earlier jobs
        // have already run; the task is null then.
        if (!s.task) continue;
        const std::function<void(int)>& task = *s.task;
        const int count = s.count;
        // Counted before the lock is released, so Run cannot return while this thread still uses
        // the caller's task.
        ++s.active;
        lock.unlock();
        Work(s, task, count);
        lock.lock();
        if (--s.active == 0) s.done.notify_all();
    }
}

// A setting of 1 gives no helpers; 0 or text that is no number falls back to the processor count,
// which may be reported as 0, hence the clamp.
int HelpersFromEnvironment()
{
    if (const char* v = std::getenv("INK_RASTER_THREADS"); v && *v) {
        const int n = std::atoi(v);
        if (n >= 1) return std::min(n - 1, Workers::kMaxHelpers);
    }
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, Workers::kMaxHelpers);
}

}  // namespace

Workers::Workers() : state_(new State)
{
    SetHelpers(HelpersFromEnvironment());
}

Workers::~Workers()
{
    SetHelpers(0);
    delete state_;
}

Workers& Workers::Shared()
{
    static Workers workers;
    return workers;
}

int Workers::threads() const
{
    return int(state_->threads.size()) + 1;
}

void Workers::SetHelpers(int helpers)
{
    State& s = *state_;
    // Waits for a job under way to end, and keeps new ones off the helpers while they are
    // replaced.
    std::lock_guard one(s.running);
    {
        std::lock_guard lock(s.m);
        s.stop = true;
    }
    s.wake.notify_all();
    for (std::thread& t : s.threads) t.join();
    s.threads.clear();
    s.stop = false;
    for (int i = 0; i < std::clamp(helpers, 0, kMaxHelpers); ++i) s.threads.emplace_back(Helper, std::ref(s));
}

void Workers::Run(int count, const std::function<void(int)>& task)
{
    if (count <= 0) return;
    State& s = *state_;
    // `insideTask` is tested before try_lock because this thread may already hold `running`, and
    // locking it twice is undefined.
    std::unique_lock one(s.running, std::defer_lock);
    // The helpers are only looked at while holding `running`: SetHelpers changes them under it.
    if (count == 1 || insideTask || !one.try_lock() || s.threads.empty()) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    {
        std::lock_guard lock(s.m);
        s.task = &task;
        s.count = count;
        s.next = 0;
        s.finished = 0;
        s.error = nullptr;
        ++s.generation;
    }
    s.wake.notify_all();
    insideTask = true;
    Work(s, task, count);
    insideTask = false;
    std::exception_ptr error;
    {
        std::unique_lock lock(s.m);
        // Waiting for `finished` alone is not enough: a helper still in its claiming loop could
        // take an index of the next job once `next` is reset, and run it with the old task.
        s.done.wait(lock, [&] { return s.finished == s.count && s.active == 0; });
        s.task = nullptr;
        error = s.error;
        s.error = nullptr;
    }
    if (error) std::rethrow_exception(error);
}

void InBands(int y0, int y1, int align, int minRows, const std::function<void(int, int, int)>& band)
{
    if (y1 <= y0) return;
    align = std::max(align, 1);
    const int rows = y1 - y0;
    const int want = Workers::Shared().threads() * 2;
    const int per = std::max({minRows, (rows + want - 1) / want, 1});
    std::vector<int> cuts{y0};
    // Cuts round up to multiples of `align` counted from row 0, not from y0. Rows 0 to 100 with
    // align 16, minRows 8 and four threads give per = 13 and cuts at 16, 32, 48, 64, 80 and 96; 65
    // and 78 both round to 80, so the repeat is dropped.
    for (int y = y0 + per; y < y1; y += per) {
        const int aligned = (y + align - 1) / align * align;
        if (aligned > cuts.back() && aligned < y1) cuts.push_back(aligned);
    }
    cuts.push_back(y1);
    const int n = int(cuts.size()) - 1;
    if (n == 1) {
        band(0, y0, y1);
        return;
    }
    Workers::Shared().Run(n, [&](int i) { band(i, cuts[std::size_t(i)], cuts[std::size_t(i) + 1]); });
}

}  // namespace ink::raster
