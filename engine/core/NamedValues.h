#pragma once
// Values a running game can be asked about by name, for input scripts that check themselves
// (`expect screen ClienteleScreen`, `expect pref GameHearts 4`). The engine answers what it owns
// (stored keys, logged events); a game registers the rest (its current screen, for example).
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ink {

class NamedValues
{
  public:
    // Answers the value for an argument (a key, an event name; empty when the value takes none).
    // Returns nullopt when the value does not exist (a key that is absent, say).
    using Query = std::function<std::optional<std::string>(const std::string& argument)>;

    // A later registration under the same name replaces the earlier one (a scene reload
    // registers again).
    void Register(const std::string& name, Query query) { queries_[name] = std::move(query); }
    void Unregister(const std::string& name) { queries_.erase(name); }
    bool Has(const std::string& name) const { return queries_.count(name) != 0; }

    // Throws std::out_of_range when nothing is registered under `name`.
    std::optional<std::string> Ask(const std::string& name, const std::string& argument) const
    {
        return queries_.at(name)(argument);
    }

  private:
    std::map<std::string, Query> queries_;
};

}  // namespace ink
