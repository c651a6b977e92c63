#pragma once
// --memory-report: the process's resident memory followed frame by frame, the peak kept for each
// screen the game shows (the game's "screen" value), and what each of the draw context's caches,
// the textures and the ledger's entries held, now and at their largest.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace ink {

class DrawContext;
class NamedValues;

class MemoryReport
{
  public:
    // One frame's reading.
    void Sample(const DrawContext& context, const NamedValues& values);
    // The report, lines ending in a line break.
    std::string Text() const;

  private:
    std::size_t peakResident_ = 0;
    std::map<std::string, std::size_t> byScreen_;  // peak resident while each screen showed
    std::map<std::string, std::size_t> peak_;      // largest of each cache
    std::map<std::string, std::size_t> last_;      // at the last frame
    std::map<std::string, std::size_t> atPeak_;    // when the resident memory was at its peak
    std::string peakScreen_;
    std::string screenOrder_;  // screens in the order first seen, "|"-joined
};

}  // namespace ink
