/*
 * Puts a notice at its home, then moves it vertically if a shown card or the screen's edge margin
 * is in the way. Boxes of the active cards are gathered first, and each candidate height is tested
 * against all of them, so dodging one card cannot land the notice on another. Only y is searched;
 * x stays at home.
 */
#include "game/Scripts/NoticePlace.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/render/UIRect.h"

namespace game {
namespace {

// Room kept between a notice and a card, and along the screen's edges.
constexpr float kGap = 24;

struct Box
{
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const
    {
        // Strict comparisons: boxes that merely share an edge do not overlap.
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

std::optional<Box> BoxOf(const ink::SceneObject& object)
{
    const ink::UIRect* rect = object.GetComponent<ink::UIRect>();
    if (!rect) return std::nullopt;
    // Starts inside out, so the first corner replaces all four sides.
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (ink::Vec2 c : rect->WorldCorners())
        b = {std::min(b.left, c.x), std::min(b.bottom, c.y), std::max(b.right, c.x), std::max(b.top, c.y)};
    return b;
}

}  // namespace

void PlaceNoticeClearOfCards(ink::SceneObject& notice, ink::Vec2 home,
                             const std::vector<ink::Ref<ink::SceneObject>>& cards, ink::Vec2 extent)
{
    const ink::UIRect* rect = notice.GetComponent<ink::UIRect>();
    ink::Transform& t = notice.transform();
    const float z = t.position().z;
    // Going home first makes the result independent of where an earlier call left the notice, and
    // is the fallback when no clear place exists.
    t.SetPosition({home.x, home.y, z});
    if (!rect) return;
    const ink::Vec2 half = rect->size * 0.5f;
    auto at = [&](float y) { return Box{home.x - half.x, y - half.y, home.x + half.x, y + half.y}; };
    std::vector<Box> shown;
    for (const auto& card : cards)
        if (card && card->activeInHierarchy())
            if (auto box = BoxOf(*card)) shown.push_back(*box);
    auto clear = [&](float y) {
        const Box b = at(y);
        if (b.top > extent.y * 0.5f - kGap || b.bottom < -extent.y * 0.5f + kGap) return false;
        return std::none_of(shown.begin(), shown.end(), [&](const Box& c) { return c.Overlaps(b); });
    };
    if (clear(home.y)) return;
    // Just above or just below one of the cards in the way, the nearest place that is clear.
    std::optional<float> best;
    for (const Box& c : shown) {
        if (!c.Overlaps(at(home.y))) continue;
        // With a card top at 100 and a notice 80 high, the place above is 100 + 24 + 40 = 164. At
        // equal distance the strict comparison keeps the place found first.
        for (float y : {c.top + kGap + half.y, c.bottom - kGap - half.y})
            if (clear(y) && (!best || std::abs(y - home.y) < std::abs(*best - home.y))) best = y;
    }
    if (best) t.SetPosition({home.x, *best, z});
}

}  // namespace game
