#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), vertices_(other.vertices_), indices_(other.indices_) {
    BuildInterface();
}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    const char* problem = nullptr;
    if (indices.size() % 3 != 0)
        problem = "the index count is not a multiple of three";
    else if (std::any_of(indices.begin(), indices.end(),
                         [n = vertices.size()](std::uint32_t i) { return i >= n; }))
        problem = "an index points past the last vertex";
    if (problem) {
        Log::Error("mesh collider on ", GetGameObject().Path(), ": ", problem,
                   "; the collider is left empty");
        vertices.clear();
        indices.clear();
    }
    // The old arrays stay alive until the shape that reads them is gone.
    const auto oldInterface = std::move(interface_);
    const auto oldVertices = std::exchange(vertices_, std::move(vertices));
    const auto oldIndices = std::exchange(indices_, std::move(indices));
    BuildInterface();
    Reshape();
}

void MeshCollider::BuildInterface() {
    interface_.reset();
    if (indices_.empty()) return;
    // Bullet reads the arrays in place; they live as long as this collider.
    interface_ = std::make_unique<btTriangleIndexVertexArray>(
        TriangleCount(), reinterpret_cast<int*>(indices_.data()), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices_.size()), &vertices_.data()->x, static_cast<int>(sizeof(Vec3)));
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vec3 scale) const {
    if (!interface_) return nullptr;
    // Scaling the vertices before the tree is built builds it once.
    interface_->setScaling(ToBullet(scale));
    return std::make_unique<btBvhTriangleMeshShape>(interface_.get(), true);
}

}  // namespace engine
