#pragma once
// The colours put on a design's parts while it is open, as steps that can be taken back and put
// on again. A step remembers the part's colour, family and colour name before and after, so that
// taking it back restores exactly what the rating and the save saw before.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Scripts/Managers/ColorManager.h"

namespace game {

// What a part carries: its colour, the family that colour belongs to and the colour's name.
struct PartPaint
{
    ink::Color colour;
    MajorShades family = MajorShades::Black;
    std::string name;
    bool operator==(const PartPaint&) const = default;
};

struct ColourStep
{
    int part = 0;
    PartPaint before, after;
};

class ColouringHistory
{
  public:
    // Steps beyond this drop the oldest: a design has at most a few hundred parts.
    static constexpr std::size_t kMaxSteps = 1000;

    // A colour put on: one step, and the steps taken back are gone. A colour that changes nothing
    // is no step.
    void Record(int part, const PartPaint& before, const PartPaint& after);
    // The step to take back (put `before` on its part); nothing at the start.
    std::optional<ColourStep> Undo();
    // The step to put on again (put `after` on its part); nothing when none was taken back.
    std::optional<ColourStep> Redo();
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    void Clear();
    std::size_t size() const { return steps_.size(); }

  private:
    std::vector<ColourStep> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are on the design
};

}  // namespace game
