/*
 * Queues actions under a mutex and runs them in posting order.
 */
#include "engine/core/Dispatcher.h"

#include "engine/core/Guard.h"

namespace ink {

void Dispatcher::Post(std::function<void()> action)
{
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void Dispatcher::RunPending()
{
    // Swapping into a local batch lets the actions run with the mutex released, so an action can
    // call Post without deadlocking.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& action : batch) Guarded("dispatcher action", action);
}

std::size_t Dispatcher::pending() const
{
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void Dispatcher::Clear()
{
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace ink
