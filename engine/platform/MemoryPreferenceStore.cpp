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

}  // namespace ink
