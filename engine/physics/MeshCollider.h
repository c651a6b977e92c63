#pragma once
// A collider made of triangles in local space (a rendered mesh's own shape): a point is inside
// when it lies in any triangle, whatever their winding.
#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace ink {

class MeshCollider final : public Collider
{
    INK_COMPONENT(MeshCollider)
  public:
    geom::FillRule fillRule() const override { return geom::FillRule::AnyRing; }

    // Positions and index triples; throws std::invalid_argument on an index outside the positions
    // or a count that is not a multiple of three.
    void SetTriangles(std::vector<Vec2> positions, std::vector<uint32_t> indices);
    void SetMesh(const Mesh& mesh) { SetTriangles(mesh.positions, mesh.indices.ToVector()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  protected:
    void BuildLocalRings(std::vector<geom::Ring>& out) const override;

  private:
    std::vector<Vec2> positions_;
    std::vector<uint32_t> indices_;
};

}  // namespace ink
