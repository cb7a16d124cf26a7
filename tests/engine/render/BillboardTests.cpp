/*
 * Checks the rotation Billboard::Facing gives a sprite in each mode, using the directions it turns
 * forward, right and up to rather than the quaternion itself. The same placements serve the full
 * and the upright mode, and separate tests cover no mode and a camera straight above.
 */
#include <gtest/gtest.h>

#include "engine/render/Billboard.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

// Compares by distance, so one tolerance covers all three axes, and prints the actual vector on
// failure.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.f, kTolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

struct FacingCase {
    const char* name;
    Vec3 sprite;
    Vec3 camera;
};

class FacingTheCamera : public ::testing::TestWithParam<FacingCase> {};

TEST_P(FacingTheCamera, PointsItsForwardAwayFromTheCameraSoItsFrontIsSeen) {
    const auto& c = GetParam();
    // The camera is turned straight at the sprite; only then must the two right vectors agree.
    const Quat cameraRotation = LookRotation(c.sprite - c.camera);
    const Quat q = Billboard::Facing(BillboardMode::FaceCamera, c.sprite, Quat(1, 0, 0, 0),
                                     c.camera, cameraRotation);
    ExpectNear(q * kForward, glm::normalize(c.sprite - c.camera));
    // Looking straight at it, its right is the screen's right: text reads left to right.
    ExpectNear(q * kRight, cameraRotation * kRight);
}

TEST_P(FacingTheCamera, AboutTheUpAxisStaysUprightAndTurnsOnlyItsHeading) {
    const auto& c = GetParam();
    const Quat q = Billboard::Facing(BillboardMode::UpAxis, c.sprite, Quat(1, 0, 0, 0), c.camera,
                                     LookRotation(c.sprite - c.camera));
    ExpectNear(q * kUp, kUp);
    // Dropping the height leaves the heading. For BehindAndBelow the offset (2, -4, -4) becomes
    // (2, 0, -4), about (0.45, 0, -0.89) once normalized.
    Vec3 flat = c.sprite - c.camera;
    flat.y = 0.f;
    ExpectNear(q * kForward, glm::normalize(flat));
}

INSTANTIATE_TEST_SUITE_P(Placements, FacingTheCamera,
                         ::testing::Values(FacingCase{"Ahead", {0, 0, 5}, {0, 0, 0}},
                                           FacingCase{"BehindAndBelow", {2, -1, -4}, {0, 3, 0}},
                                           FacingCase{"ToTheSide", {-6, 1, 1}, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Billboard, WithoutModeKeepsTheObjectsRotation) {
    const Quat own = EulerDegrees({0.f, 40.f, 0.f});
    const Quat q = Billboard::Facing(BillboardMode::None, {0, 0, 5}, own, {}, Quat(1, 0, 0, 0));
    // q and -q are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, own)), 1.f, kTolerance);
}

TEST(Billboard, AboutTheUpAxisSeenFromStraightAboveFollowsTheCamerasHeading) {
    // From directly above, the offset to the sprite has no level part to take a heading from, so
    // the camera's own rotation must supply it.
    const Quat looksDown = EulerDegrees({90.f, 30.f, 0.f});
    const Quat q = Billboard::Facing(BillboardMode::UpAxis, {0, 0, 0}, Quat(1, 0, 0, 0), {0, 10, 0},
                                     looksDown);
    ExpectNear(q * kUp, kUp);
    Vec3 heading = looksDown * kUp;  // the camera's top edge points where it is heading
    heading.y = 0.f;
    ExpectNear(q * kForward, glm::normalize(heading));
}

}  // namespace
}  // namespace engine
