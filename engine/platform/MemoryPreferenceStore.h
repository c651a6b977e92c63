#pragma once
// A preference store that lives in memory, for tests and as a stand-in where nothing may persist.
// Same rules as the file store: a get of an absent key or of another type returns the default.
// Tests stand it in for a file store (it says it persists); Options make it say that it works in
// memory only, or make every write fail, as a store whose disk has gone would.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/platform/PreferenceStore.h"

namespace ink {

class MemoryPreferenceStore : public PreferenceStore
{
  public:
    struct Options
    {
        bool persistent = true;
        bool writesFail = false;
    };
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(Options options) : options_(options) {}
    void SetOptions(Options options) { options_ = options; }

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override { Put(key, value); }
    void SetFloat(const std::string& key, float value) override { Put(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override
    {
        if (!Failed(key)) values_.erase(key);
    }
    void DeleteAll() override
    {
        if (!Failed("every key")) values_.clear();
    }
    std::optional<StoredValue> Read(const std::string& key) const override
    {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool IsPersistent() const override { return options_.persistent; }
    std::uint64_t FailedWrites() const override { return failedWrites_; }
    std::size_t size() const { return values_.size(); }

  private:
    // True (counted and logged) when writes are set to fail.
    bool Failed(const std::string& key);
    template <class T>
    void Put(const std::string& key, const T& value)
    {
        if (!Failed(key)) values_[key] = value;
    }
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const
    {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : defaultValue;
    }

    std::map<std::string, StoredValue> values_;
    Options options_;
    std::uint64_t failedWrites_ = 0;
};

}  // namespace ink
