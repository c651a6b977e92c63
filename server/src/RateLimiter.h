#pragma once
// Token buckets by key (a player id, an address): each key may make `burst` requests at once and
// `perSecond` a second after that. The table is capped; when it is full, buckets that have filled
// up again are dropped first (they hold nothing a fresh bucket would not).
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace inkserver {

class RateLimiter
{
  public:
    using Clock = std::chrono::steady_clock;

    // perSecond <= 0 turns the limit off.
    RateLimiter(double perSecond, double burst, std::size_t maxKeys = 100000);

    // Takes one token for `key`; false when its bucket is empty.
    bool Allow(const std::string& key, Clock::time_point now = Clock::now());
    std::size_t keys() const;

  private:
    struct Bucket
    {
        double tokens;
        Clock::time_point at;
    };
    static constexpr std::size_t kShards = 16;
    struct Shard
    {
        mutable std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };
    void Refill(Bucket& b, Clock::time_point now) const;
    void MakeRoom(Shard& shard, Clock::time_point now);

    double perSecond_, burst_;
    std::size_t maxKeysPerShard_;
    Shard shards_[kShards];
};

}  // namespace inkserver
