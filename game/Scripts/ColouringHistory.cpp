/*
 * Keeps one list of steps with done_ as the mark between applied and undone ones; Undo and Redo
 * only move the mark and return a step for the caller to paint.
 */
#include "game/Scripts/ColouringHistory.h"

namespace game {

void ColouringHistory::Record(int part, const PartPaint& before, const PartPaint& after)
{
    if (before == after) return;
    steps_.resize(done_);
    steps_.push_back({part, before, after});
    if (steps_.size() > kMaxSteps) steps_.erase(steps_.begin());
    // Also right after dropping the oldest step.
    done_ = steps_.size();
}

std::optional<ColourStep> ColouringHistory::Undo()
{
    if (!CanUndo()) return std::nullopt;
    return steps_[--done_];
}

std::optional<ColourStep> ColouringHistory::Redo()
{
    if (!CanRedo()) return std::nullopt;
    return steps_[done_++];
}

void ColouringHistory::Clear()
{
    steps_.clear();
    done_ = 0;
}

}  // namespace game
