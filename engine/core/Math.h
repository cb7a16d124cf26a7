#pragma once
// Vector maths for the whole engine: glm types under the engine's names.
// Axes: +Y up, +Z forward, +X right; angles the game speaks of are Euler degrees.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw).
Quat EulerDegrees(Vec3 degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of EulerDegrees.
Vec3 ToEulerDegrees(const Quat& q);
// Rotation whose forward is `direction` and whose up is as close to `up` as possible.
Quat LookRotation(Vec3 direction, Vec3 up = kUp);
// Interpolations clamped to t in [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace engine
