/*
 * Sizes and places child rects in a grid measured from the owner's pivot. LayoutNow collects the
 * eligible children and asks CellCenter for each position, which in turn relies on ColumnCount.
 * LateUpdate compares the children with those of the last layout and repeats the work only on a
 * difference or when marked dirty, so a changed cell size or spacing needs SetDirty.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/UIRect.h"

namespace ink {

std::vector<SceneObject*> GridLayout::ActiveChildren() const
{
    std::vector<SceneObject*> out;
    for (SceneObject* c : gameObject().children())
        if (c->activeSelf() && !c->destroyPending() && c->GetComponent<UIRect>()) out.push_back(c);
    return out;
}

int GridLayout::ColumnCount(int count) const
{
    int n = std::max(count, 1);
    int k = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return k;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 2 rows need (7 + 1) / 2 = 4 columns.
            return (n + k - 1) / k;
        case Constraint::Flexible: {
            auto* r = gameObject().GetComponent<UIRect>();
            float width = r ? r->size.x - padding.x : cellSize.x;
            // The last column has no gap after it, so one spacing is added to the width: 320 wide
            // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
            int cols = static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x)));
            // A rect narrower than one cell still gets a column, and there are never more columns
            // than children.
            return std::clamp(cols, 1, n);
        }
    }
    return 1;
}

Vec2 GridLayout::CellCenter(int index, int count) const
{
    int cols = ColumnCount(count);
    int rows = (std::max(count, 1) + cols - 1) / cols;
    int col, row;
    if (startAxis == Axis::Horizontal) {
        col = index % cols;
        row = index / cols;
    } else {
        // Columns fill first: with 2 rows, index 5 lands in row 1, column 2.
        row = index % rows;
        col = index / rows;
    }
    auto* r = gameObject().GetComponent<UIRect>();
    Vec2 size = r ? r->size : Vec2{0, 0};
    Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    // Local coordinates have their origin at the pivot and y pointing up, so rows go down by
    // subtraction.
    float left = -pivot.x * size.x + padding.x;
    float top = (1 - pivot.y) * size.y - padding.y;
    if (centerContent) {
        float used = cols * cellSize.x + (cols - 1) * spacing.x;
        // Replaces the left edge computed above, so padding.x no longer shifts the block.
        left = -pivot.x * size.x + (size.x - used) / 2;
    }
    return {left + col * (cellSize.x + spacing.x) + cellSize.x / 2,
            top - row * (cellSize.y + spacing.y) - cellSize.y / 2};
}

void GridLayout::LayoutNow()
{
    auto kids = ActiveChildren();
    int n = static_cast<int>(kids.size());
    for (int i = 0; i < n; ++i) {
        auto* r = kids[i]->GetComponent<UIRect>();
        r->size = cellSize;
        Vec2 c = CellCenter(i, n);
        // Place the child's pivot so that its rect covers the cell.
        Vec2 p{c.x + (r->pivot.x - 0.5f) * cellSize.x, c.y + (r->pivot.y - 0.5f) * cellSize.y};
        Vec3 old = kids[i]->transform().localPosition();
        kids[i]->transform().SetLocalPosition({p.x, p.y, old.z});
    }
    lastChildren_.assign(kids.begin(), kids.end());
    dirty_ = false;
}

void GridLayout::LateUpdate()
{
    if (!dirty_) {
        auto kids = ActiveChildren();
        // The four-iterator form also compares lengths, so an added or removed child counts as a
        // change.
        dirty_ = !std::equal(kids.begin(), kids.end(), lastChildren_.begin(), lastChildren_.end());
    }
    if (dirty_) LayoutNow();
}

}  // namespace ink
