/*
 * Passes work through two queues under one mutex: scheduled_, sorted by due time and then sequence
 * number, and ready_, which the thread empties from the front. Release moves due work across and
 * wakes Run, which executes it with the lock dropped, so the work may itself call Schedule. Settle
 * waits until ready_ is empty and nothing is running.
 */
#include "engine/ads/NetworkThread.h"

#include "engine/core/Guard.h"

namespace ink::ads {

NetworkThread::NetworkThread() : thread_([this] { Run(); }) {}

NetworkThread::~NetworkThread()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        ready_.clear();
        scheduled_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    // Work already running is not cut short; the join waits for it to return.
    if (thread_.joinable()) thread_.join();
}

void NetworkThread::Schedule(double delay, std::function<void()> work)
{
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        // With now_ at 10, a delay of 2 is due at 12; a negative delay counts as 0.
        scheduled_.emplace(std::make_pair(now_ + (delay > 0 ? delay : 0), sequence_++), std::move(work));
    }
}

void NetworkThread::Release(double now, bool lockstep)
{
    {
        std::lock_guard lock(mutex_);
        if (now > now_) now_ = now;
        while (!scheduled_.empty() && scheduled_.begin()->first.first <= now_) {
            ready_.push_back(std::move(scheduled_.begin()->second));
            scheduled_.erase(scheduled_.begin());
        }
    }
    wake_.notify_one();
    if (lockstep) Settle();
}

void NetworkThread::Settle()
{
    std::unique_lock lock(mutex_);
    // busy_ covers work that has left ready_ but has not finished.
    idle_.wait(lock, [this] { return stop_ || (ready_.empty() && !busy_); });
}

std::size_t NetworkThread::waiting() const
{
    std::lock_guard lock(mutex_);
    return scheduled_.size();
}

void NetworkThread::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !ready_.empty(); });
        if (stop_) break;
        std::function<void()> work = std::move(ready_.front());
        ready_.pop_front();
        busy_ = true;
        lock.unlock();
        Guarded("ad network callback", work);
        work = nullptr;  // its captures go here, off the lock
        lock.lock();
        busy_ = false;
        if (ready_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace ink::ads
