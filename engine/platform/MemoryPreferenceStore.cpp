#include "engine/platform/MemoryPreferenceStore.h"

#include "engine/core/Log.h"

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

bool MemoryPreferenceStore::Failed(const std::string& key)
{
    if (!options_.writesFail) return false;
    ++failedWrites_;
    Log::Error("preference store: cannot write \"" + key + "\": writes are failing");
    return true;
}

}  // namespace ink
