#pragma once
// A preference store that lives in memory, for tests and as a stand-in where nothing may persist.
// Same rules as the file store: a get of an absent key or of another type returns the default; a
// batch's changes are one commit for the observer. Tests stand it in for a file store (it says it
// persists); SetPersistent(false) makes it say that it works in memory only, as a file store that
// cannot write does.
#include <map>
#include <string>
#include <variant>

#include "engine/platform/PreferenceStore.h"

namespace ink {

class MemoryPreferenceStore : public PreferenceStore
{
  public:
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(bool persistent) : persistent_(persistent) {}
    void SetPersistent(bool persistent) { persistent_ = persistent; }

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override { Change(key, value); }
    void SetFloat(const std::string& key, float value) override { Change(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Change(key, value); }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool IsPersistent() const override { return persistent_; }
    std::optional<StoredValue> Read(const std::string& key) const override
    {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, StoredValue> Entries() const override { return values_; }
    std::size_t size() const { return values_.size(); }

  protected:
    void BeginBatch() override { ++batchDepth_; }
    void EndBatch() override;

  private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const
    {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : defaultValue;
    }
    void Change(const std::string& key, StoredValue value);
    void Commit();

    std::map<std::string, StoredValue> values_;
    int batchDepth_ = 0;
    StoreCommit open_;  // the changes of the open batch, or of the change being made
    std::uint64_t commits_ = 0;
    bool persistent_ = true;
};

}  // namespace ink
