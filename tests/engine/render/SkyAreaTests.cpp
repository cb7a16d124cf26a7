/*
 * Points a camera in various directions and checks the polygon that the sky covers on the screen.
 * Each test multiplies projection by view, passes the inverse and the eye position to
 * SkyArea::AboveHorizon, and looks at the number of corners and their heights. An empty polygon
 * means that no sky is in view.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SkyArea.h"

namespace engine {
namespace {

struct SkyCase {
    const char* name;
    Vec3 lookingAt;  // from (0, 2, 0)
    int corners;     // of the sky's part of the screen
    float lowest;    // its lowest point's height on screen (-1 the bottom edge, 1 the top)
};

class SkyAreaOfAView : public ::testing::TestWithParam<SkyCase> {};

TEST_P(SkyAreaOfAView, IsTheScreenAboveTheHorizon) {
    Scene scene;
    auto* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    const Vec3 eye{0.f, 2.f, 0.f};
    camera->GetTransform().SetPosition(eye);
    camera->GetTransform().LookAt(eye + GetParam().lookingAt);
    // The view matrix applies first and the projection second; the inverse of the product leads
    // from screen points back into the world.
    const Mat4 viewProjection = camera->ProjectionMatrix(16.f / 9.f) * camera->ViewMatrix();
    const std::vector<Vec2> area = SkyArea::AboveHorizon(glm::inverse(viewProjection), eye);
    ASSERT_EQ(static_cast<int>(area.size()), GetParam().corners);
    // For an empty area min_element returns the end, which must not be dereferenced, so the
    // `lowest` of a case without corners is never compared.
    if (area.empty()) return;
    const auto lowest =
        std::min_element(area.begin(), area.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    EXPECT_NEAR(lowest->y, GetParam().lowest, 1e-3f);
}

// A level view has the horizon at mid-screen, height 0, and the upper half as its four corners.
// Looking steeply up, sky fills the screen down to -1; looking steeply down, there is none. The
// turned case shows that heading does not matter.
INSTANTIATE_TEST_SUITE_P(Headings, SkyAreaOfAView,
                         ::testing::Values(SkyCase{"Level", {0.f, 0.f, 1.f}, 4, 0.f},
                                           SkyCase{"Upwards", {0.f, 10.f, 1.f}, 4, -1.f},
                                           SkyCase{"Downwards", {0.f, -10.f, 1.f}, 0, 0.f},
                                           SkyCase{"LevelTurned", {1.f, 0.f, 1.f}, 4, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rolled round its forward axis the horizon runs aslant, cutting both sides of the screen.
TEST(SkyArea, ATiltedHorizonCutsTheScreenAslant) {
    Scene scene;
    auto* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetEulerAngles({0.f, 0.f, 20.f});
    const Mat4 viewProjection = camera->ProjectionMatrix(16.f / 9.f) * camera->ViewMatrix();
    const std::vector<Vec2> area = SkyArea::AboveHorizon(glm::inverse(viewProjection), Vec3(0.f));
    ASSERT_EQ(area.size(), 4u);
    const auto [low, high] =
        std::minmax_element(area.begin(), area.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    // The horizon still passes through the middle of the screen, but at the sides it is off by
    // 16/9 × tan 20°, about 0.65. That is less than 1, so it meets the side edges and both top
    // corners stay in the sky.
    EXPECT_LT(low->y, -0.1f);
    EXPECT_GT(low->y, -1.f);
    EXPECT_FLOAT_EQ(high->y, 1.f);
}

}  // namespace
}  // namespace engine
