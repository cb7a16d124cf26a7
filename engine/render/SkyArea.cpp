#include "engine/render/SkyArea.h"

namespace engine::SkyArea {

std::vector<Vec2> AboveHorizon(const Mat4& inverseViewProjection, Vec3 camera) {
    // A ray's height, before it is normalised, is linear across the screen: the horizon is
    // the line where it crosses zero.
    const auto rise = [&](Vec2 ndc) {
        const Vec4 far = inverseViewProjection * Vec4(ndc, 1.f, 1.f);
        return (far.y - camera.y * far.w) * (far.w < 0.f ? -1.f : 1.f);
    };
    const Vec2 corners[] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    std::vector<Vec2> area;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % 4];
        const float ra = rise(a), rb = rise(b);
        if (ra >= 0.f) area.push_back(a);
        if ((ra >= 0.f) != (rb >= 0.f)) area.push_back(a + (b - a) * (ra / (ra - rb)));
    }
    return area;
}

}  // namespace engine::SkyArea
