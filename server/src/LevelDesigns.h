#pragma once
// Which design each client asks for, read from the game's catalogue (clients.json and
// categories.json): the colourings of a level are those of its design.
#include <map>
#include <optional>
#include <string>

namespace inkserver {

class LevelDesigns
{
  public:
    // Throws std::runtime_error naming the file and what is wrong with it.
    static LevelDesigns Load(const std::string& catalogueDir);
    static LevelDesigns FromMap(std::map<std::string, std::string> designs);

    // The tattoo key ("C5 T3") of a client code ("CID1"), or nothing for a client not in the list.
    std::optional<std::string> DesignOf(const std::string& clientCode) const;
    std::size_t size() const { return designs_.size(); }

  private:
    std::map<std::string, std::string> designs_;
};

}  // namespace inkserver
