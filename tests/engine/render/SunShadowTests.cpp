/*
 * Fits a sun shadow map to camera views and checks where world points land on it. Looking builds
 * the view, SunShadow::Fit turns it into a matrix for a given reach, sun direction and map size,
 * and OnMap projects points with that matrix. On the map, x and y from -1 to 1 are its full
 * extent. The tests cover what the map holds, its size, how it moves and a vertical sun.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SunShadow.h"

namespace engine {
namespace {

constexpr int kMapSize = 1024;
constexpr float kReach = 40.f;
// The direction the light travels, hence the negative y.
const Vec3 kSun = glm::normalize(Vec3(0.4f, -1.f, 0.3f));

// The lens is 60 degrees high, given as the tangent of half that angle; the last value is the near
// clip distance.
SunShadow::View Looking(Vec3 from, Quat rotation) {
    return {from, rotation, std::tan(glm::radians(30.f)), 16.f / 9.f, 0.3f};
}

Vec3 OnMap(const SunShadow& shadow, Vec3 world) {
    const Vec4 clip = shadow.viewProjection * Vec4(world, 1.f);
    return Vec3(clip) / clip.w;
}

TEST(SunShadow, HoldsTheWholeViewOutToItsReachForAnyHeading) {
    for (const Vec3 euler :
         {Vec3(0.f), Vec3(20.f, 45.f, 0.f), Vec3(-60.f, 200.f, 0.f), Vec3(89.f, 0.f, 0.f)}) {
        const SunShadow::View view = Looking({5.f, 2.f, -7.f}, EulerDegrees(euler));
        const SunShadow shadow = SunShadow::Fit(view, kReach, kSun, kMapSize);
        for (const float depth : {view.nearClip, kReach})
            for (const float sx : {-1.f, 1.f})
                for (const float sy : {-1.f, 1.f}) {
                    // Half the view's height at this depth: at 40 m it is 40 × tan 30°, about 23.1
                    // m, and half the width is 16/9 of that, about 41.1 m. The view volume is
                    // convex, so with its eight corners on the map all of it is.
                    const float up = depth * view.tanHalfFov;
                    const Vec3 corner =
                        view.position + view.rotation * Vec3(sx * up * view.aspect, sy * up, depth);
                    const Vec3 p = OnMap(shadow, corner);
                    EXPECT_LE(std::abs(p.x), 1.f) << euler.x << "," << euler.y;
                    EXPECT_LE(std::abs(p.y), 1.f) << euler.x << "," << euler.y;
                    EXPECT_LT(p.z, 1.f);
                    // Room up the sunlight for casters beyond the view: a tower beside it.
                    EXPECT_GT(p.z, -0.5f);
                }
    }
}

TEST(SunShadow, KeepsItsSizeAsTheCameraTurns) {
    const float radius =
        SunShadow::Fit(Looking({}, Quat(1.f, 0.f, 0.f, 0.f)), kReach, kSun, kMapSize).radius;
    // Steps of 37 degrees avoid landing on the axes again after the first heading. If the radius
    // changed with heading, so would the ground each texel covers, and shadow edges would shift as
    // the camera turns.
    for (float yaw = 0.f; yaw < 360.f; yaw += 37.f)
        EXPECT_FLOAT_EQ(
            SunShadow::Fit(Looking({}, EulerDegrees({15.f, yaw, 0.f})), kReach, kSun, kMapSize)
                .radius,
            radius);
}

// A camera creeping along moves the map by whole texels or not at all, so a still wall's
// shadow falls on the same texels and its edge does not crawl.
TEST(SunShadow, MovesInWholeTexelsAsTheCameraMoves) {
    const Vec3 wall{3.f, 1.f, 12.f};
    const Vec3 start =
        OnMap(SunShadow::Fit(Looking({}, Quat(1.f, 0.f, 0.f, 0.f)), kReach, kSun, kMapSize), wall);
    for (float step = 0.013f; step < 1.f; step += 0.071f) {
        const Vec3 p =
            OnMap(SunShadow::Fit(Looking({step, 0.f, step * 0.5f}, Quat(1.f, 0.f, 0.f, 0.f)),
                                 kReach, kSun, kMapSize),
                  wall);
        for (int axis = 0; axis < 2; ++axis) {
            // The map is 2 units wide, so half the difference times 1024 gives texels: a shift of
            // 0.00390625 is exactly 2. Depth is left out because it does not decide which texel a
            // point falls on.
            const float texels = (p[axis] - start[axis]) * 0.5f * kMapSize;
            EXPECT_NEAR(texels, std::round(texels), 0.02f) << "step " << step;
        }
    }
}

TEST(SunShadow, AStraightDownSunStillMakesAMap) {
    // This sun is parallel to the up axis, where a light view built from a cross product with up
    // would have zero length and yield NaN; the finite check would catch that.
    const SunShadow shadow =
        SunShadow::Fit(Looking({}, Quat(1.f, 0.f, 0.f, 0.f)), kReach, -kUp, kMapSize);
    const Vec3 p = OnMap(shadow, {0.f, 0.f, 10.f});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LE(std::abs(p.x), 1.f);
    EXPECT_LE(std::abs(p.y), 1.f);
}

}  // namespace
}  // namespace engine
