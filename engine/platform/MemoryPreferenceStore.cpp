/*
 * Keeps values in a map and gathers changes in open_, which becomes a commit at once or, inside
 * batches, when the outermost one ends. Each change goes into both, so gets see it before the
 * commit. Commit then tells the observer.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace ink {

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const
{
    return Get(key, defaultValue);
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const
{
    return Get(key, defaultValue);
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    return Get(key, defaultValue);
}

void MemoryPreferenceStore::Change(const std::string& key, StoredValue value)
{
    open_.changes.insert_or_assign(key, value);
    values_.insert_or_assign(key, std::move(value));
    if (batchDepth_ == 0) Commit();
}

void MemoryPreferenceStore::DeleteKey(const std::string& key)
{
    open_.changes.insert_or_assign(key, std::nullopt);
    values_.erase(key);
    if (batchDepth_ == 0) Commit();
}

void MemoryPreferenceStore::DeleteAll()
{
    // Earlier changes are undone by the clear: set a, delete all, set b commits as a clear
    // followed by b.
    open_.changes.clear();
    open_.clearedFirst = true;
    values_.clear();
    if (batchDepth_ == 0) Commit();
}

void MemoryPreferenceStore::EndBatch()
{
    if (batchDepth_ > 0 && --batchDepth_ == 0) Commit();
}

void MemoryPreferenceStore::Commit()
{
    StoreCommit commit = std::move(open_);
    open_ = StoreCommit{};
    // A batch that changed nothing takes no number and is not reported.
    if (commit.changes.empty() && !commit.clearedFirst) return;
    commit.number = ++commits_;
    if (StoreObserver* o = observer()) {
        o->Writing(commit);
        o->Done(commit, true);
    }
}

}  // namespace ink
