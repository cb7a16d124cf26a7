#pragma once
// Static triangle geometry (a map's ground and buildings) in its object's local space.
// Rigid bodies cannot simulate it: on a body it stays kinematic.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    // Triangles as index triples into `vertices`. A broken list is logged with the object's
    // path and leaves the collider empty; an empty collider touches nothing.
    void SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

private:
    void BuildInterface();

    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> interface_;
};

}  // namespace engine
