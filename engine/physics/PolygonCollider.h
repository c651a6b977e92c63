#pragma once
// A collider made of one or more closed paths in local space. The paths combine by fillRule:
// even-odd by default, so a path drawn inside another cuts a hole whatever its winding; nonzero
// is there for outlines whose holes are wound the other way.
#include "engine/physics/Collider.h"

namespace ink {

class PolygonCollider final : public Collider
{
    INK_COMPONENT(PolygonCollider)
  public:
    geom::FillRule rule = geom::FillRule::EvenOdd;
    geom::FillRule fillRule() const override { return rule; }

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);                       // new paths are empty
    const std::vector<Vec2>& GetPath(int index) const;  // throws std::out_of_range
    void SetPath(int index, std::vector<Vec2> points);  // throws std::out_of_range
    void SetPaths(std::vector<std::vector<Vec2>> paths);
    // One path: shorthand for SetPaths({points}).
    void SetPoints(std::vector<Vec2> points) { SetPaths({std::move(points)}); }

  protected:
    void BuildLocalRings(std::vector<geom::Ring>& out) const override;

  private:
    void CheckIndex(int index) const;
    std::vector<std::vector<Vec2>> paths_;
    Vec2 offset_;
};

}  // namespace ink
