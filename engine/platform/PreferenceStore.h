#pragma once
// The persistent preference store: ints, floats and strings by key. Every set and delete is stored
// when it happens, or, inside a Batch, together with the batch's other changes when it ends. A get
// of an absent key, or of a key stored with another type, returns the default.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/StoreStatus.h"

namespace ink {

using StoredValue = std::variant<int, float, std::string>;

// One commit of a store: changes that become durable together, newest per key.
struct StoreCommit
{
    std::uint64_t number = 0;   // 1, 2, ... in the order the store (this run of it) commits
    bool clearedFirst = false;  // every key was deleted before these changes
    std::map<std::string, std::optional<StoredValue>> changes;  // no value: the key is deleted
};

// Told of every commit: Writing before the commit goes to storage, Done once it is durable (or,
// with committed false, once the storage refused it; the store keeps it for the next commit). A
// kill between the two leaves all of the commit or none of it.
class StoreObserver
{
  public:
    virtual ~StoreObserver() = default;
    virtual void Writing(const StoreCommit& commit) = 0;
    virtual void Done(const StoreCommit& commit, bool committed) = 0;
};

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
    // Every readable value by key, in key order (byte order of the keys).
    virtual std::map<std::string, StoredValue> Entries() const = 0;
    // How the store came up (a damaged file set aside, say); Ok for a store without a file.
    virtual const StoreStatus& status() const
    {
        static const StoreStatus ok;
        return ok;
    }

    // Keys that belong together (a saved colouring and its placement, the hearts and their refill
    // mark) are changed inside one batch, so that a game killed in between never leaves some of
    // them old and some new. The changes are read back at once and committed together when the
    // outermost batch ends (batches nest), also when it ends by an exception.
    //
    //   { ink::PreferenceStore::Batch batch(prefs); prefs.SetString(a, x); prefs.SetFloat(b, y); }
    class Batch
    {
      public:
        explicit Batch(PreferenceStore& store) : store_(store) { store_.BeginBatch(); }
        ~Batch() { store_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PreferenceStore& store_;
    };

    // Tells `observer` of every commit from now on (nullptr: nobody). The observer must outlive
    // the store or be replaced first.
    void SetObserver(StoreObserver* observer) { observer_ = observer; }

  protected:
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
    StoreObserver* observer() const { return observer_; }

  private:
    StoreObserver* observer_ = nullptr;
};

// A stored value as text: an int in decimal, a float in the shortest form that reads back as the
// same float ("0.5", "3", "1e+20"), a string as itself.
std::string StoredValueText(const StoredValue& value);

}  // namespace ink
