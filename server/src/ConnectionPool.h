#pragma once
// A fixed set of database connections shared by the request threads: each call borrows one and
// gives it back when it is done, so one connection is never used by two threads at once.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace inkserver {

template <typename Connection>
class ConnectionPool
{
  public:
    class Lease
    {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> c) : pool_(&pool), c_(std::move(c)) {}
        Lease(Lease&& other) noexcept = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease()
        {
            if (c_) pool_->Return(std::move(c_));
        }
        Connection& operator*() { return *c_; }
        Connection* operator->() { return c_.get(); }

      private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> c_;
    };

    void Add(std::unique_ptr<Connection> c)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(std::move(c));
        ready_.notify_one();
    }

    Lease Borrow()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !idle_.empty(); });
        std::unique_ptr<Connection> c = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(c));
    }

  private:
    void Return(std::unique_ptr<Connection> c)
    {
        if (!c) return;
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(std::move(c));
        ready_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace inkserver
