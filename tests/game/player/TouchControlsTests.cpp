/*
 * Drives the on-screen controls with simulated fingers and checks what the character, the camera
 * and the buttons do. A test queues pointer events, runs frames so that the controls read them,
 * then looks at the input axes, the yaw, the hands or a button's position. The frame in which an
 * event is read matters: several tests compare a lift in the same frame with one a frame later, or
 * check that nothing moves afterwards. Fingers are told apart by pointer id, so a lift must carry
 * the id of its press.
 */
#include <cmath>

#include "engine/platform/Screen.h"
#include "game/player/LookZone.h"
#include "game/player/PlayerJoystick.h"
#include "game/ui/match/HudLayout.h"
#include "tests/game/player/PlayerFixture.h"

using engine::Input;
using engine::Vec2;
using Side = Configuration::PlayerType;

namespace {

// Two different ids, so that the stick and the look area can be held at the same time.
constexpr int kThumb = 7;
constexpr int kOtherThumb = 8;

}  // namespace

// Loads a human user and names one touch point in each half of the 1280-pixel-wide screen, whose
// middle is at x = 640.
class TouchControls : public PlayerField {
protected:
    void SetUp() override {
        PlayerField::SetUp();
        Load(Side::Human);
    }
    // The left and right halves of the screen, away from the buttons.
    static Vec2 StickSpot() { return {300.f, 400.f}; }
    static Vec2 LookSpot() { return {760.f, 250.f}; }
};

TEST_F(TouchControls, TheStickFloatsUnderTheThumbAndLiftingZeroesBothAxesAtOnce) {
    Input::PointerDown(kThumb, StickSpot());
    Frames(1);
    EXPECT_TRUE(PlayerJoystick::Instance()->IsActive());
    // Screen y grows downwards, so a negative offset pushes the stick forward; 400 pixels is far
    // enough for full deflection.
    Input::PointerMove(kThumb, StickSpot() + Vec2(0.f, -400.f));
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    EXPECT_TRUE(Hands().IsRunning());
    Input::PointerUp(kThumb, StickSpot());
    // A single frame after the lift both axes must be exactly zero, with no gradual return.
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    EXPECT_FALSE(PlayerJoystick::Instance()->IsActive());
}

TEST_F(TouchControls, AWalkingStickIsCappedAtSixtyPercentAndSidewaysNeverRuns) {
    struct Push {
        Vec2 offset;  // pixels on a 1280 x 720 screen
        float length;
        bool runs;
    };
    // 80 pixels forward stays at the walking cap of 0.6, and 400 reaches 1 and runs. The same 400
    // sideways is held to 0.6, so direction as well as distance decides.
    for (const Push& p : {Push{{0.f, -80.f}, 0.6f, false}, Push{{0.f, -400.f}, 1.f, true},
                          Push{{400.f, 0.f}, 0.6f, false}}) {
        Input::PointerDown(kThumb, StickSpot());
        Frames(1);
        Input::PointerMove(kThumb, StickSpot() + p.offset);
        Frames(2);
        EXPECT_NEAR(glm::length(Hands().GetInputMovement()), p.length, 0.02f) << p.offset.x;
        EXPECT_EQ(Hands().IsRunning(), p.runs) << p.offset.x;
        Input::PointerUp(kThumb, StickSpot());
        // Lets the lifted stick settle, so that the next push starts from rest.
        Frames(2);
    }
}

TEST_F(TouchControls, ATouchThatBeganWhileNonInteractiveStaysDeadUntilLifted) {
    PlayerJoystick::Instance()->Interactive = false;
    Input::PointerDown(kThumb, StickSpot());
    Input::PointerDown(kOtherThumb, LookSpot());
    Frames(1);
    // Turning the controls back on while both fingers are still down must not revive them: the
    // moves that follow may reach neither the stick nor the look area.
    PlayerJoystick::Instance()->Interactive = true;
    Input::PointerMove(kThumb, StickSpot() + Vec2(0.f, -200.f));
    Input::PointerMove(kOtherThumb, LookSpot() + Vec2(150.f, 0.f));
    Frames(2);
    EXPECT_FALSE(PlayerJoystick::Instance()->IsActive());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    EXPECT_FALSE(LookZone::Instance()->IsActive());
}

TEST_F(TouchControls, ALookDragTurnsInItsOwnFrameOnlyAndAStillFingerDoesNotLook) {
    Input::PointerDown(kOtherThumb, LookSpot());
    Frames(1);
    const float before = Yaw();
    Input::PointerMove(kOtherThumb, LookSpot() + Vec2(60.f, 0.f));
    Frames(1);
    const float turned = Yaw() - before;
    EXPECT_GT(turned, 1.f);
    // The finger stays down without moving; a drag treated as a speed would keep turning the view
    // through these frames.
    Frames(5);
    EXPECT_NEAR(Yaw() - before, turned, 1e-3f);
    Input::PointerUp(kOtherThumb, LookSpot());
    Frames(1);
}

// A flick: the last movement arrives in the frame the finger lifts, and it still turns as far
// as the same movement with the lift a frame later.
TEST_F(TouchControls, AMoveInTheFrameTheFingerLiftsStillTurns) {
    // Makes the same 60-pixel drag with the lift either in the frame of the move or after it, and
    // returns the turn in degrees.
    const auto turnFor = [&](bool liftWithTheMove) {
        Input::PointerDown(kOtherThumb, LookSpot());
        Frames(1);
        const float before = Yaw();
        const Vec2 to = LookSpot() + Vec2(60.f, 0.f);
        Input::PointerMove(kOtherThumb, to);
        if (liftWithTheMove) Input::PointerUp(kOtherThumb, to);
        Frames(1);
        // The remainder brings the difference into -180 to 180, so a yaw that wraps past 360 does
        // not look like a huge turn.
        const float turned = std::remainder(Yaw() - before, 360.f);
        if (!liftWithTheMove) Input::PointerUp(kOtherThumb, to);
        // By now the finger is up in both variants, so any further turn would come from a movement
        // counted twice.
        Frames(2);
        EXPECT_NEAR(std::remainder(Yaw() - before, 360.f), turned, 1e-3f)
            << "looked after the lift";
        return turned;
    };
    const float apart = turnFor(false);
    EXPECT_GT(std::abs(apart), 1.f);
    EXPECT_NEAR(turnFor(true), apart, 1e-3f);
    EXPECT_FALSE(LookZone::Instance()->IsActive());
}

// A centimetre of finger turns the view as far on a dense small screen as on a coarse large
// one; the sensitivity slider scales it.
TEST_F(TouchControls, ALookDragTurnsByFingerDistanceNotPixelsTimesTheSensitivity) {
    struct Case {
        float dpi, sensitivity;
    };
    const auto turnFor = [&](Case c) {
        engine::Screen::SetDpi(c.dpi);
        Saves::CameraSensitivity() = c.sensitivity;
        // At 160 dots per inch this is 40 pixels and at 400 it is 100, yet both must turn the view
        // equally.
        const float pixels = 0.25f * c.dpi;  // a quarter of an inch
        Input::PointerDown(kOtherThumb, LookSpot());
        Frames(1);
        const float before = Yaw();
        Input::PointerMove(kOtherThumb, LookSpot() + Vec2(pixels, 0.f));
        Frames(1);
        const float turned = std::remainder(Yaw() - before, 360.f);
        Input::PointerUp(kOtherThumb, LookSpot());
        Frames(1);
        return turned;
    };
    const float reference = turnFor({160.f, 0.5f});
    EXPECT_GT(std::abs(reference), 1.f);
    EXPECT_NEAR(turnFor({400.f, 0.5f}), reference, 0.02f * std::abs(reference));
    // Doubling the sensitivity doubles the turn; the tolerance is doubled too, which keeps it at 2
    // percent of the expected value.
    EXPECT_NEAR(turnFor({400.f, 1.f}), 2.f * reference, 0.04f * std::abs(reference));
    // The density is global to the process, so it is put back for the tests that follow.
    engine::Screen::SetDpi(engine::Screen::kReferenceDpi);
}

TEST_F(TouchControls, TheStickLookAndFireWorkTogetherWithThreeFingers) {
    user->PickUpLoot(Loot::Type::Weapon_5);
    Frames(1);
    constexpr int kFireFinger = 9;
    Input::PointerDown(kThumb, StickSpot());
    Input::PointerDown(kFireFinger, CentreOf("AttackButton"));
    Frames(1);
    Input::PointerMove(kThumb, StickSpot() + Vec2(0.f, -400.f));
    // The firing finger slides off the button's centre while held, and firing must go on.
    Input::PointerMove(kFireFinger, CentreOf("AttackButton") + Vec2(-40.f, 0.f));
    Frames(30);
    EXPECT_TRUE(Hands().IsHoldingButtonFire());
    EXPECT_LT(Hands().Equipped()->ammunitionCurrent, Hands().Equipped()->Capacity());
    EXPECT_GT(glm::length(user->GetComponent<Movement>()->GetVelocity()), 3.f);
    Input::PointerUp(kFireFinger, CentreOf("AttackButton"));
    Input::PointerUp(kThumb, StickSpot());
    Frames(2);
    EXPECT_FALSE(Hands().IsHoldingButtonFire());
}

TEST_F(TouchControls, AttackingEmptyHandedStartsThenCancelsAndTheButtonSettlesBack) {
    const Vec2 rest = Window().Controls().attackPosition;
    Window().PlayerAttack();
    // The hold is visible at once, before any frame; the cancel for empty hands comes within the
    // next two.
    EXPECT_TRUE(Hands().IsHoldingButtonFire());
    Frames(2);
    EXPECT_FALSE(Hands().IsHoldingButtonFire());
    Seconds(0.2f);
    EXPECT_EQ(Window().Controls().attackPosition, rest);
}

// On either side and at any size, the fire button sits under the finger that fires and
// settles back where the player put it.
TEST_F(TouchControls, TheFireButtonFollowsTheFiringFingerInAnyArrangement) {
    StartRound();
    // Past the ten-second countdown.
    Seconds(11.f);
    for (const bool leftHanded : {false, true}) {
        HudLayout layout;
        layout.leftHanded = leftHanded;
        layout.placements["AttackButton"] = {Vec2(-30.f, 20.f), 1.4f};
        Window().ArrangeControls(layout);
        // With empty hands the attack would cancel itself, and the button would not stay under the
        // finger.
        user->PickUpLoot(Loot::Type::Weapon_5);
        Frames(2);
        const Vec2 rest = CentreOf("AttackButton");
        // The screen's middle is x = 640, so this checks that the layout really changed sides
        // before the drag is tested.
        EXPECT_EQ(rest.x < 640.f, leftHanded);
        Input::PointerDown(kThumb, rest);
        Frames(1);
        // Drags towards the middle of the screen on either side, so the finger does not leave the
        // screen.
        const Vec2 finger = rest + Vec2(leftHanded ? 120.f : -120.f, -60.f);
        Input::PointerMove(kThumb, finger);
        Frames(2);
        EXPECT_TRUE(Hands().IsHoldingButtonFire());
        EXPECT_NEAR(glm::distance(CentreOf("AttackButton"), finger), 0.f, 2.f) << leftHanded;
        Input::PointerUp(kThumb, finger);
        Seconds(0.3f);
        EXPECT_NEAR(glm::distance(CentreOf("AttackButton"), rest), 0.f, 1.f) << leftHanded;
    }
}

TEST_F(TouchControls, ATapShorterThanAFrameStillJumpsInTheFrameTheFingerLands) {
    const Vec2 hop = CentreOf("ShortJumpButton");
    // A hop needs ground under the feet, and the user may still be settling after the load.
    ASSERT_TRUE(RunUntil([&] { return user->GetComponent<Movement>()->IsGrounded(); }, 2.f));
    Input::PointerDown(kThumb, hop);
    // Press and lift are both queued before a frame runs, so a control that only looked at the
    // held state would miss the tap.
    Input::PointerUp(kThumb, hop);
    Frames(1);
    EXPECT_TRUE(user->GetComponent<Movement>()->IsJumping());
    EXPECT_GT(user->GetComponent<Movement>()->GetVelocity().y, 0.f);
    Seconds(0.3f);
    EXPECT_FALSE(user->GetComponent<Movement>()->IsGrounded());
}
