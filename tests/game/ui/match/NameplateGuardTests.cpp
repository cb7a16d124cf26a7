/*
 * Checks that a character's nameplate is switched off while it would be drawn over the HUD, and
 * left alone otherwise. The first test covers the projection of a line of text to a screen
 * rectangle. The others start a real round, add a camera above the player, and move one human so
 * that its nameplate falls on a chosen pixel; a frame then lets the guard judge it. The outcome is
 * read from the label's enabled state and the guard's count of hidden names. The fixture's backend
 * is virtual, so the same scene also runs with no drawing at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "game/GameScene.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/player/Player.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/NameplateGuard.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(NameplateLines, StandOnTheirPointAsWideAsTheirTextAndNotBehindTheCamera) {
    const engine::Mat4 projection = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.3f, 1000.f);
    // `glm::perspective` looks along negative z. Flipping z puts the point at z = 10 in front of
    // the camera and the one at z = -10 behind it.
    const engine::Mat4 view = glm::scale(engine::Mat4(1.f), Vec3(1.f, 1.f, -1.f));  // the engine's
    const Vec2 screen{1280.f, 720.f};
    const auto ahead =
        NameplateGuard::LineRect(projection * view, screen, {0.f, 0.f, 10.f}, 0.05f, 10);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_NEAR(ahead->max.y, 360.f, 1e-3f);  // the foot on the point, the line above it
    // The height is 0.05 of the 720-pixel screen, 36 pixels.
    EXPECT_NEAR(ahead->Height(), 36.f, 1e-3f);
    // Ten characters at 0.6 of the height each give 216 pixels, so the line spans x from 532 to
    // 748 around the centre.
    EXPECT_NEAR(ahead->Width(), 10 * 0.6f * 36.f, 1e-3f);
    EXPECT_NEAR(ahead->Center().x, 640.f, 1e-3f);
    // A point behind the camera would still project to some pixel, so the result has to be empty
    // rather than a rectangle.
    EXPECT_FALSE(NameplateGuard::LineRect(projection * view, screen, {0.f, 0.f, -10.f}, 0.05f, 10));
}

// A BigCity round as a human, seen through a camera of the test's own.
class NameplatesOverTheHud : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    engine::GameObject* eyes = nullptr;
    Human* human = nullptr;
    engine::TextLabel* label = nullptr;
    NameplateGuard* guard = nullptr;

    // The tests' renderer goes through every draw without a device.
    virtual engine::RenderBackend Backend() const { return engine::RenderBackend::Null; }

    void SetUp() override {
        // `Backend()` is called from `SetUp`, not from a constructor, so a derived fixture's
        // override takes effect.
        scene.AddSystem<engine::Renderer>(scene, Backend());
        ASSERT_NE(BuildMatchScene(scene, 5), nullptr);
        MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
        std::string problem;
        ASSERT_TRUE(MatchFlow::LoadMap(Configuration::MapType::BigCity, problem)) << problem;
        Frames(2);
        ASSERT_TRUE(MatchFlow::StartRound(problem)) << problem;
        // The camera is created once the round runs, because its place is taken from the player.
        eyes = scene.CreateObject("Eyes");
        eyes->SetTag("MainCamera");
        eyes->AddComponent<engine::Camera>();
        eyes->GetTransform().SetPosition(Player::Instance()->GetTransform().Position() +
                                         Vec3(0.f, 30.f, 0.f));  // over every roof
        Frames(2);
        Level* level = Map::Instance()->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
        human = level->Humans.front().Get();
        label = human->GetGameObject().Find("Nickname")->GetComponent<engine::TextLabel>();
        const auto guards = scene.FindObjectsOfType<NameplateGuard>();
        // Exactly one guard is expected in the scene, so its count can be read without asking
        // which guard hid a name.
        ASSERT_EQ(guards.size(), 1u);
        guard = guards.front();
    }
    // The jump button showing now: the jetpack's or the short hop's.
    const engine::RectTransform* JumpButton() const {
        const engine::GameObject* hud = scene.Find("Interface/GameWindow/HUD");
        const engine::RectTransform* control = nullptr;
        // Only active controls are searched here, which leaves out the jump button not in use. If
        // the HUD is missing the result is null, which the tests assert against.
        if (hud)
            for (const auto* rect : hud->GetComponentsInChildren<engine::RectTransform>())
                if (rect->GetGameObject().Name().ends_with("JumpButton")) control = rect;
        return control;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.f / 60.f);
    }
    // Puts the human so that its nameplate's point is `metres` away under the screen pixel `at`.
    void NameplateUnder(Vec2 at, float metres = 15.f) {
        const engine::Camera& camera = *engine::Camera::Main(scene);
        const float aspect = static_cast<float>(engine::Screen::Width()) /
                             static_cast<float>(engine::Screen::Height());
        // The inverse of projection times view leads from clip space back to the world.
        const engine::Mat4 inverse =
            glm::inverse(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
        // Pixels run from the top left downwards, clip space from -1 to 1 with y upwards. On a
        // 1920 by 1080 screen, pixel (480, 270) becomes (-0.5, 0.5).
        const Vec2 ndc{at.x / engine::Screen::Width() * 2.f - 1.f,
                       1.f - at.y / engine::Screen::Height() * 2.f};
        // A point on the far plane under the pixel; dividing by w below makes it a world position.
        const engine::Vec4 far = inverse * engine::Vec4(ndc, 1.f, 1.f);
        const Vec3 eye = camera.GetTransform().Position();
        // Only the direction to the far point is used: it is normalised, then scaled, so the
        // result is exactly `metres` from the eye.
        const Vec3 point = eye + glm::normalize(Vec3(far) / far.w - eye) * metres;
        // The label stands apart from the human's own position, so the difference is subtracted to
        // bring the label, not the human, onto the point.
        const Vec3 offset = label->GetTransform().Position() - human->GetTransform().Position();
        // The human's running tasks could move it away again before the frame is judged.
        human->StopAllTasks();
        human->GetTransform().SetPosition(point - offset);
        Frames(1);
    }
};

TEST_F(NameplatesOverTheHud, AreLeftOutWhereTheHudIsAndShowAgainInTheOpen) {
    const engine::RectTransform* control = JumpButton();
    ASSERT_NE(control, nullptr);
    NameplateUnder(control->ScreenRect().Center());
    EXPECT_FALSE(label->Enabled());
    // At least one, since other names may lie over the HUD at the same time.
    EXPECT_GE(guard->Hidden(), 1);
    // The middle of the screen serves as the open place; the same label must come back on after
    // being hidden.
    NameplateUnder({engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f});
    EXPECT_TRUE(label->Enabled());
}

// A name faded out by distance is not drawn: the guard leaves it be, wherever it falls.
TEST_F(NameplatesOverTheHud, LeaveANameFadedOutByDistanceAlone) {
    const engine::RectTransform* control = JumpButton();
    ASSERT_NE(control, nullptr);
    NameplateUnder(control->ScreenRect().Center(), 90.f);
    const float distance = glm::distance(label->GetTransform().Position(),
                                         engine::Camera::Main(scene)->GetTransform().Position());
    // Confirms the premise: the name really is fully faded at this distance, so the enabled label
    // below is due to the fade and not to a missed overlap.
    ASSERT_EQ(label->OpacityAt(distance), 0.f);
    EXPECT_TRUE(label->Enabled());
}

// A headless run draws no picture: the guard hides nothing there.
class NameplatesHeadless : public NameplatesOverTheHud {
protected:
    // With `None` in place of `Null`, the rest of the setup stays the same.
    engine::RenderBackend Backend() const override { return engine::RenderBackend::None; }
};

TEST_F(NameplatesHeadless, AreNotJudgedSinceNothingIsDrawn) {
    const engine::RectTransform* control = JumpButton();
    ASSERT_NE(control, nullptr);
    // The same placement that hides the name in the drawing fixture, so only the backend can
    // account for the different outcome.
    NameplateUnder(control->ScreenRect().Center());
    EXPECT_TRUE(label->Enabled());
    EXPECT_EQ(guard->Hidden(), 0);
}

}  // namespace
