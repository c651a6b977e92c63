#pragma once
// Values a running game can be asked about by name, for input scripts that check themselves
// (`expect screen ClienteleScreen`, `expect pref GameHearts 4`). The engine answers what it owns
// (stored keys, logged events); a game registers the rest (its current screen, for example).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"

namespace ink {

// Asked for a name that nobody answers (never registered, or its owner is gone).
class UnknownNamedValue : public std::out_of_range
{
  public:
    using std::out_of_range::out_of_range;
};

class NamedValues
{
  public:
    // Answers the value for an argument (a key, an event name; empty when the value takes none).
    // Returns nullopt when the value does not exist (a key that is absent, say).
    using Query = std::function<std::optional<std::string>(const std::string& argument)>;

    // A later registration under the same name replaces the earlier one (a scene reload
    // registers again).
    void Register(const std::string& name, Query query) { queries_[name] = {std::move(query), nullptr}; }
    // Answers only while `owner` (a component, say) lives: once a scene reload destroys it, the name
    // reads as unregistered until the new scene registers again, so a query never reaches freed
    // memory through what it captured.
    void Register(const std::string& name, const Trackable& owner, Query query)
    {
        queries_[name] = {std::move(query), owner.GetLifetime()};
    }
    void Unregister(const std::string& name) { queries_.erase(name); }
    bool Has(const std::string& name) const { return Find(name) != nullptr; }

    // Throws UnknownNamedValue when nothing answers `name`; whatever the query throws passes through.
    std::optional<std::string> Ask(const std::string& name, const std::string& argument) const
    {
        const Entry* entry = Find(name);
        if (!entry) throw UnknownNamedValue("nothing answers \"" + name + "\"");
        return entry->query(argument);
    }

  private:
    struct Entry
    {
        Query query;
        std::shared_ptr<Lifetime> owner;  // null: answers for as long as it is registered
    };
    const Entry* Find(const std::string& name) const
    {
        auto it = queries_.find(name);
        if (it == queries_.end() || (it->second.owner && !it->second.owner->alive)) return nullptr;
        return &it->second;
    }

    std::map<std::string, Entry> queries_;
};

}  // namespace ink
