#include "engine/render/SunShadow.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Casters up to this far up the sunlight from the box still shade it: a tower beside the view.
constexpr float kCasterReach = 60.f;
// Billboards face a point this far away, so they all turn the same way, down the light.
constexpr float kFacingDistance = 1000.f;

// Any direction at right angles to `direction`, for the light's up.
Vec3 Across(Vec3 direction) {
    return std::abs(direction.y) < 0.99f ? kUp : kForward;
}

}  // namespace

SunShadow SunShadow::Fit(const View& view, float distance, Vec3 sunDirection, int mapSize) {
    const Vec3 light = glm::normalize(sunDirection);
    const float nearClip = std::min(view.nearClip, distance);
    // The slice's corners lie `spread` times their depth off the axis; the sphere's centre on
    // the axis is as far from the near corners as from the far ones.
    const float spread = view.tanHalfFov * std::sqrt(1.f + view.aspect * view.aspect);
    const float nearOff = nearClip * spread;
    const float farOff = distance * spread;
    float along =
        (distance * distance + farOff * farOff - nearClip * nearClip - nearOff * nearOff) /
        (2.f * std::max(distance - nearClip, 0.001f));
    along = std::clamp(along, nearClip, distance);
    const float radius = std::ceil(
        std::max(std::hypot(along - nearClip, nearOff), std::hypot(distance - along, farOff)));
    const Vec3 centre = view.position + view.rotation * kForward * along;

    // Snapped to the map's texels in the light's own axes.
    const Mat4 axes = glm::lookAt(Vec3(0.f), light, Across(light));
    Vec3 onMap = Vec3(axes * Vec4(centre, 1.f));
    const float texel = 2.f * radius / static_cast<float>(std::max(mapSize, 1));
    onMap.x = std::round(onMap.x / texel) * texel;
    onMap.y = std::round(onMap.y / texel) * texel;
    const Vec3 snapped = Vec3(glm::inverse(axes) * Vec4(onMap, 1.f));

    SunShadow shadow;
    const float back = radius + kCasterReach;
    const Vec3 from = snapped - light * back;
    const Mat4 lightView = glm::lookAt(from, snapped, Across(light));
    shadow.viewProjection =
        glm::ortho(-radius, radius, -radius, radius, 0.f, back + radius) * lightView;
    shadow.eye = snapped - light * kFacingDistance;
    shadow.rotation = LookRotation(light, Across(light));
    shadow.radius = radius;
    return shadow;
}

}  // namespace engine
