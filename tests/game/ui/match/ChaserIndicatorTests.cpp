/*
 * Checks the arrows that point at nextbots chasing the user from outside the view. The first half
 * tests the pure geometry of EdgePoint with a fixed projection and no scene. The second half plays
 * a real round, places the one chaser in front of or behind a camera at the user's head, and reads
 * how many arrows the indicator shows after a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/GameScene.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/ChaserIndicator.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A zero in `towards` leaves that axis unchecked; for a point in view there is no arrow and both
// are zero.
struct EdgeCase {
    const char* name;
    Vec3 point;  // the camera at the origin looks along +Z
    bool inView;
    Vec2 towards;  // the sign of the arrow's position on each axis
};

class EdgePoints : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgePoints, StandOnTheEdgeTowardsAPointOutOfViewAndNowhereForOneInView) {
    const engine::Mat4 projection = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.3f, 1000.f);
    // The projection looks along negative Z, while the engine looks along positive Z, so the view
    // flips that axis. Without it, the point ahead would land behind the camera.
    const engine::Mat4 view = glm::scale(engine::Mat4(1.f), Vec3(1.f, 1.f, -1.f));  // the engine's
    const auto edge = ChaserIndicator::EdgePoint(projection * view, GetParam().point, 0.1f);
    ASSERT_EQ(!edge.has_value(), GetParam().inView);
    if (!edge) return;
    // The inset of 0.1 leaves a square reaching from -0.9 to 0.9 in screen coordinates. A point
    // lies on its border when the larger of its two absolute coordinates is 0.9.
    EXPECT_NEAR(std::max(std::abs(edge->x), std::abs(edge->y)), 0.9f, 1e-4f) << "on the inset edge";
    for (int axis = 0; axis < 2; ++axis) {
        if (GetParam().towards[axis] != 0.f) {
            // The product is positive only when the arrow and the expected direction have the same
            // sign.
            EXPECT_GT(edge->operator[](axis) * GetParam().towards[axis], 0.f) << "axis " << axis;
        }
    }
}

// Points behind the camera are the hard ones. For (-3, 0, -10) the projected x is about -2.92 and
// w is -10, so a plain division gives +0.29: on the wrong side and seemingly in view. The point
// straight behind has no sideways direction at all, and its arrow is expected at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Points, EdgePoints,
    ::testing::Values(EdgeCase{"Ahead", {0.f, 0.f, 10.f}, true, {0.f, 0.f}},
                      EdgeCase{"FarRight", {30.f, 0.f, 5.f}, false, {1.f, 0.f}},
                      EdgeCase{"BehindOnTheLeft", {-3.f, 0.f, -10.f}, false, {-1.f, 0.f}},
                      EdgeCase{"Overhead", {0.f, 40.f, 1.f}, false, {0.f, 1.f}},
                      EdgeCase{"StraightBehind", {0.f, 0.f, -10.f}, false, {0.f, -1.f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A BigCity round as a human: one nextbot chasing the user.
class ChaserArrows : public ::testing::Test {
protected:
    // Declared before the scene, so it is set up first and outlives the scene.
    CleanInstall install;
    engine::Scene scene;
    Nextbot* chaser = nullptr;
    ChaserIndicator* indicator = nullptr;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 5), nullptr);
        // The side is chosen before the map loads and the round starts, so that the user joins as
        // a human.
        MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
        std::string problem;
        ASSERT_TRUE(MatchFlow::LoadMap(Configuration::MapType::BigCity, problem)) << problem;
        Frames(2);
        ASSERT_TRUE(MatchFlow::StartRound(problem)) << problem;
        // The user's eyes, looking along +Z from its head.
        engine::GameObject* eyes = scene.CreateObject("Eyes");
        eyes->SetTag("MainCamera");
        eyes->AddComponent<engine::Camera>();
        eyes->GetTransform().SetPosition(Player::Instance()->GetTransform().Position() +
                                         Vec3(0.f, 1.7f, 0.f));
        Frames(2);
        Level* level = Map::Instance()->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(level->Nextbots.empty());
        chaser = level->Nextbots.front().Get();
        const auto indicators = scene.FindObjectsOfType<ChaserIndicator>();
        // Shown() is read from a single indicator, so a second one would make the counts below
        // ambiguous.
        ASSERT_EQ(indicators.size(), 1u);
        indicator = indicators.front();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.f / 60.f);
    }
    // Puts the chaser `metres` along the camera's forward (negative: behind it) and lets a
    // frame pass.
    int ShownWithChaserAt(float metres, bool chasing) {
        const engine::Camera* camera = engine::Camera::Main(scene);
        const engine::Transform& eye = camera->GetTransform();
        Vec3 at = eye.Position() + eye.Forward() * metres;
        // The camera is 1.7 above the player's position, so the height is reset to put the chaser
        // at the player's own level rather than at eye height.
        at.y = Player::Instance()->GetTransform().Position().y;
        chaser->ForceMoveToPoint(at);
        // The target is set on each call, so a chase from an earlier call cannot carry over; null
        // stands for a nextbot that chases nobody.
        chaser->SetTarget(chasing ? Player::Instance() : nullptr);
        Frames(1);
        return indicator->Shown();
    }
};

TEST_F(ChaserArrows, AppearForAChaserBehindTheCameraAndNotForOneInView) {
    // The chaser is 12 metres away both times and has a target both times, so only its side of the
    // camera can explain the different counts.
    EXPECT_EQ(ShownWithChaserAt(-12.f, true), 1);
    EXPECT_EQ(ShownWithChaserAt(12.f, true), 0);
}

TEST_F(ChaserArrows, StayAwayForANextbotThatIsNotChasingAndWhenTheSettingIsOff) {
    EXPECT_EQ(ShownWithChaserAt(-12.f, false), 0);
    Saves::ChaserIndicator() = false;
    // The same placement gives one arrow in the test above, so the zero here comes from the
    // setting.
    EXPECT_EQ(ShownWithChaserAt(-12.f, true), 0);
}

}  // namespace
