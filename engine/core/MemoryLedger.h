#pragma once
// What the long-lived parts of a game hold, by name, for the memory report (--memory-report):
// the content the scene is made of, say. Caches the draw context keeps are counted there.
#include <cstddef>
#include <map>
#include <string>

namespace ink {

class MemoryLedger
{
  public:
    static void Set(const std::string& what, std::size_t bytes);
    static std::map<std::string, std::size_t> Entries();
};

}  // namespace ink
