/*
 * Keeps the latest byte count for each name in one map behind a mutex; Set overwrites rather than
 * adds, and Entries returns a copy.
 */
#include "engine/core/MemoryLedger.h"

#include <mutex>

namespace ink {
namespace {

std::mutex g_lock;
std::map<std::string, std::size_t>& Ledger()
{
    // Never deleted, so the map outlives static destruction.
    static auto* ledger = new std::map<std::string, std::size_t>();
    return *ledger;
}

}  // namespace

void MemoryLedger::Set(const std::string& what, std::size_t bytes)
{
    std::lock_guard held(g_lock);
    Ledger()[what] = bytes;
}

std::map<std::string, std::size_t> MemoryLedger::Entries()
{
    std::lock_guard held(g_lock);
    return Ledger();
}

}  // namespace ink
