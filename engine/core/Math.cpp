/*
 * Converts between Euler angles and quaternions, builds facing rotations and takes clamped steps
 * between values. EulerDegrees and ToEulerDegrees depend on the same yaw, pitch, roll product, so
 * a change of order in one must be made in the other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat EulerDegrees(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = glm::angleAxis(r.y, kUp);
    const Quat pitch = glm::angleAxis(r.x, kRight);
    const Quat roll = glm::angleAxis(r.z, kForward);
    return yaw * pitch * roll;
}

static float Wrap360(float degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below. Values within 1e-4 of a
    // full turn become 0, which keeps rounding from returning 360.
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Rotation matrix columns give the basis; decompose R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinPitch = std::clamp(-m[2][1], -1.f, 1.f);
    const float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Near 90 degrees of pitch, up or down, yaw and roll turn about the same axis, so the whole
    // turn is given to yaw.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.f;
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

Quat LookRotation(Vec3 direction, Vec3 up) {
    if (glm::length(direction) < 1e-6f) return Quat(1.f, 0.f, 0.f, 0.f);
    const Vec3 f = glm::normalize(direction);
    Vec3 r = glm::cross(up, f);
    // An up parallel to f leaves no right axis, so a world axis well away from f stands in.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    // The tiny-length test prevents a division by zero when maxDelta is negative.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

}  // namespace engine
