#pragma once
// The persistent preference store: ints, floats and strings by key. Every set and delete is stored
// when it happens. A get of an absent key, or of a key stored with another type, returns the
// default.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/StoreStatus.h"

namespace ink {

using StoredValue = std::variant<int, float, std::string>;

class PreferenceStore
{
  public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Whether what is set now outlives the program: false for a store that only works in memory
    // (its file could not be used, or does not take changes). A player's "saved" must mean this.
    virtual bool IsPersistent() const = 0;
    // The value under `key` with its type, whatever the type; empty when the key is absent or its
    // value cannot be read as its type (the typed gets return their default then).
    virtual std::optional<StoredValue> Read(const std::string& key) const = 0;
    // How the store came up (a damaged file set aside, say); Ok for a store without a file.
    virtual const StoreStatus& status() const
    {
        static const StoreStatus ok;
        return ok;
    }
};

// A stored value as text: an int in decimal, a float in the shortest form that reads back as the
// same float ("0.5", "3", "1e+20"), a string as itself.
std::string StoredValueText(const StoredValue& value);

}  // namespace ink
