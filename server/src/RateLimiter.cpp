/*
 * Spends request tokens from one bucket a key. The key's hash picks a shard, whose mutex guards
 * its own map, so keys in different shards do not wait for each other. Allow finds or makes the
 * bucket, refills it for the time gone by and takes a token; a full shard goes through MakeRoom
 * first.
 */
#include "server/src/RateLimiter.h"

#include <algorithm>
#include <functional>

namespace inkserver {

// A burst below 1 is raised to 1, or no bucket could hold the whole token Allow takes. The default
// 100000 keys give 100000 / 16 = 6250 a shard.
RateLimiter::RateLimiter(double perSecond, double burst, std::size_t maxKeys)
    : perSecond_(perSecond),
      burst_(std::max(1.0, burst)),
      maxKeysPerShard_(std::max<std::size_t>(1, maxKeys / kShards))
{
}

void RateLimiter::Refill(Bucket& b, Clock::time_point now) const
{
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    // Threads read the clock before they take the lock, so now can lie before the last refill;
    // such a call adds nothing.
    if (seconds > 0) {
        b.tokens = std::min(burst_, b.tokens + seconds * perSecond_);
        b.at = now;
    }
}

void RateLimiter::MakeRoom(Shard& shard, Clock::time_point now)
{
    for (auto it = shard.buckets.begin(); it != shard.buckets.end();) {
        Refill(it->second, now);
        it = it->second.tokens >= burst_ ? shard.buckets.erase(it) : std::next(it);
    }
    // Every bucket is in use: the oldest half goes, so a flood of new keys cannot grow the table.
    if (shard.buckets.size() >= maxKeysPerShard_) {
        std::size_t drop = shard.buckets.size() / 2 + 1;
        for (auto it = shard.buckets.begin(); it != shard.buckets.end() && drop > 0; --drop)
            it = shard.buckets.erase(it);
    }
}

bool RateLimiter::Allow(const std::string& key, Clock::time_point now)
{
    if (perSecond_ <= 0) return true;
    Shard& shard = shards_[std::hash<std::string>{}(key) % kShards];
    std::lock_guard<std::mutex> lock(shard.mutex);
    auto it = shard.buckets.find(key);
    if (it == shard.buckets.end()) {
        if (shard.buckets.size() >= maxKeysPerShard_) MakeRoom(shard, now);
        it = shard.buckets.emplace(key, Bucket{burst_, now}).first;
    }
    Bucket& b = it->second;
    Refill(b, now);
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

std::size_t RateLimiter::keys() const
{
    std::size_t n = 0;
    for (const auto& s : shards_) {
        std::lock_guard<std::mutex> lock(s.mutex);
        n += s.buckets.size();
    }
    return n;
}

}  // namespace inkserver
