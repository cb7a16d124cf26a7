#include "engine/nav/NavMeshBuildInput.h"

#include <array>

namespace engine {

void NavMeshBuildInput::AddBox(Vec3 center, Vec3 size, Quat rotation) {
    const int base = static_cast<int>(vertices.size());
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 sign{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
        vertices.push_back(center + rotation * (sign * size * 0.5f));
    }
    // Two triangles per face, corners numbered by their (x, y, z) sign bits.
    static constexpr std::array<int, 36> kFaces{0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6,
                                                0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3,
                                                0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    for (int i : kFaces) indices.push_back(base + i);
}

}  // namespace engine
