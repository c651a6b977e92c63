#pragma once
// Lays out the active children (those with a UIRect) of its object in a grid of equal cells, in
// child order, from the upper-left corner of its own rect (plus padding). The constraint fixes the
// column or row count; Flexible fits as many columns as the rect's width allows. Lays out again
// when enabled, when SetDirty() is called and when the set or order of active children changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

class SceneObject;

class GridLayout final : public Component
{
    INK_COMPONENT(GridLayout)
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Axis { Horizontal, Vertical };  // fill rows first, or columns first

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Vec2 padding{0, 0};  // from the left and from the top
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Axis startAxis = Axis::Horizontal;
    bool centerContent = false;  // centre the occupied block horizontally in the rect

    void SetDirty() { dirty_ = true; }
    void LayoutNow();
    // The local position of cell `index` (the cell's centre) for `count` children.
    Vec2 CellCenter(int index, int count) const;
    int ColumnCount(int count) const;

    void OnEnable() override
    {
        dirty_ = true;
        LayoutNow();
    }
    void Start() override { LayoutNow(); }
    void LateUpdate() override;

  private:
    std::vector<SceneObject*> ActiveChildren() const;
    bool dirty_ = true;
    std::vector<const void*> lastChildren_;
};

}  // namespace ink
