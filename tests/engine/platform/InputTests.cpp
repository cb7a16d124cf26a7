/*
 * Sends raw events to the static Input class and checks what its queries answer. Key, mouse,
 * pointer and text events wait for BeginFrame, which turns them into the state of the new frame,
 * so a test sends events, calls BeginFrame and then reads. SetAxis differs: its value can be read
 * without a new frame. When both edges of one key or finger fall within a frame, they are spread
 * over two frames so that neither is lost. The state is shared by the whole process, hence the
 * resets around each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"

using engine::Input;
using engine::Vec2;

namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }

    // Ends in the frame where the press is new; the key then stays down until KeyUp, also across
    // further BeginFrame calls.
    static void Press(SDL_Keycode key) {
        Input::KeyDown(key, false);
        Input::BeginFrame();
    }
};

struct AxisCase {
    const char* name;
    std::vector<SDL_Keycode> keys;
    float horizontal;
    float vertical;
};

// Takes the resets from InputTest and the parameter from WithParamInterface; TestWithParam would
// bring in a second ::testing::Test base.
class KeyAxisTest : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KeyAxisTest, HeldKeysDeflectTheJoystickAxes) {
    for (SDL_Keycode key : GetParam().keys) Input::KeyDown(key, false);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), GetParam().horizontal);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), GetParam().vertical);
}

// A direction key alone deflects by 0.5, and with either shift key by 1. Opposite keys sum to 0,
// while W and Up together with shift would go beyond 1 and are clamped.
INSTANTIATE_TEST_SUITE_P(
    Bindings, KeyAxisTest,
    ::testing::Values(
        AxisCase{"NothingHeldIsRest", {}, 0.f, 0.f},
        AxisCase{"WWalksForwardAtHalfDeflection", {SDLK_w}, 0.f, 0.5f},
        AxisCase{"ArrowDownWalksBack", {SDLK_DOWN}, 0.f, -0.5f},
        AxisCase{"ShiftGivesFullDeflection", {SDLK_LSHIFT, SDLK_a}, -1.f, 0.f},
        AxisCase{"RightShiftRunsToo", {SDLK_RSHIFT, SDLK_RIGHT}, 1.f, 0.f},
        AxisCase{"DiagonalsDeflectBothAxes", {SDLK_w, SDLK_d}, 0.5f, 0.5f},
        AxisCase{"OppositeKeysCancel", {SDLK_a, SDLK_d}, 0.f, 0.f},
        AxisCase{"TwoKeysOneWayStillClampAtFull", {SDLK_w, SDLK_UP, SDLK_LSHIFT}, 0.f, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyActionCase {
    SDL_Keycode key;
    const char* action;
};

class KeyActionTest : public InputTest, public ::testing::WithParamInterface<KeyActionCase> {};

TEST_P(KeyActionTest, EachDesktopKeyPressesItsAction) {
    Press(GetParam().key);
    EXPECT_TRUE(Input::GetButtonDown(GetParam().action));
}

// Two keys lead to Back, so the name generator adds the index: gtest needs unique names, and these
// become Back3 and Back4.
INSTANTIATE_TEST_SUITE_P(
    Bindings, KeyActionTest,
    ::testing::Values(KeyActionCase{SDLK_SPACE, "Jump"}, KeyActionCase{SDLK_c, "Camera"},
                      KeyActionCase{SDLK_e, "Car"}, KeyActionCase{SDLK_ESCAPE, "Back"},
                      KeyActionCase{SDLK_AC_BACK, "Back"}, KeyActionCase{SDLK_BACKQUOTE, "Console"},
                      KeyActionCase{SDLK_F1, "Debug"}, KeyActionCase{SDLK_F11, "Fullscreen"},
                      KeyActionCase{SDLK_RSHIFT, "Run"}),
    [](const auto& info) { return std::string(info.param.action) + std::to_string(info.index); });

TEST_F(InputTest, KeysAddToTheJoystickAndTheSumIsClamped) {
    Input::SetAxis("Horizontal", 0.8f);
    Press(SDLK_d);
    // 0.8 from the joystick and 0.5 from the key make 1.3, clamped to 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    // Replaces the 0.8 and counts without a BeginFrame: -0.2 + 0.5 = 0.3. The clamp works on the
    // sum and leaves the joystick's own value alone.
    Input::SetAxis("Horizontal", -0.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
}

TEST_F(InputTest, ReleasedKeysStopDeflecting) {
    Press(SDLK_w);
    Input::KeyUp(SDLK_w);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(InputTest, MouseMotionIsTheMouseAxesUpPositive) {
    // Motion adds up within a frame: x is 3 + 2 = 5, y is 4 - 10 = -6 and is read with its sign
    // turned, as 6. The next BeginFrame starts again from zero.
    Input::MouseMotion({3.f, 4.f});
    Input::MouseMotion({2.f, -10.f});
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 6.f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
}

TEST_F(InputTest, APointerIsPressedOnlyInItsFirstFrameAndGoneAfterItsRelease) {
    Input::PointerDown(0, {10.f, 20.f});
    Input::BeginFrame();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_TRUE(Input::Pointers()[0].pressed);
    EXPECT_TRUE(Input::Pointers()[0].held);

    Input::PointerMove(0, {15.f, 18.f});
    Input::BeginFrame();
    const Input::Pointer* p = Input::FindPointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->pressed);
    EXPECT_EQ(p->delta, Vec2(5.f, -2.f));
    EXPECT_EQ(p->position, Vec2(15.f, 18.f));

    // The lifted pointer stays in the list for one more frame, so code that looks once per frame
    // can still see where the finger left.
    Input::PointerUp(0, {15.f, 18.f});
    Input::BeginFrame();
    // Looked up again after BeginFrame instead of reading through the old p, since the list
    // changes from frame to frame.
    p = Input::FindPointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->released);
    EXPECT_FALSE(p->held);
    EXPECT_EQ(p->delta, Vec2(0.f));

    Input::BeginFrame();
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(InputTest, ATapShorterThanAFrameIsReleasedTheFrameAfterItsPress) {
    Input::PointerDown(3, {1.f, 1.f});
    // Both events arrive before BeginFrame. The press is shown first and the release waits for the
    // next frame; if they cancelled out, a quick tap would go unnoticed.
    Input::PointerUp(3, {1.f, 1.f});
    Input::BeginFrame();
    ASSERT_NE(Input::FindPointer(3), nullptr);
    EXPECT_TRUE(Input::FindPointer(3)->pressed);
    EXPECT_FALSE(Input::FindPointer(3)->released);
    Input::BeginFrame();
    EXPECT_TRUE(Input::FindPointer(3)->released);
}

TEST_F(InputTest, ASecondTapOfTheSameFingerWithinAFrameIsNotLost) {
    Input::PointerDown(0, {1.f, 1.f});
    Input::BeginFrame();
    Input::PointerUp(0, {1.f, 1.f});
    // The same id goes down again while its release is still waiting. The next frame shows that
    // release, and the one after it the new press at its own position.
    Input::PointerDown(0, {50.f, 50.f});
    Input::BeginFrame();
    EXPECT_TRUE(Input::FindPointer(0)->released);
    Input::BeginFrame();
    ASSERT_NE(Input::FindPointer(0), nullptr);
    EXPECT_TRUE(Input::FindPointer(0)->pressed);
    EXPECT_EQ(Input::FindPointer(0)->position, Vec2(50.f, 50.f));
}

TEST_F(InputTest, AKeyLetGoAndPressedAgainWithinAFrameShowsBothEdges) {
    Press(SDLK_SPACE);
    Input::KeyUp(SDLK_SPACE);
    // The key is down before and after these two events, so comparing only the end states would
    // miss both edges. The release takes this frame and the new press the next.
    Input::KeyDown(SDLK_SPACE, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, SeveralFingersAreSeparatePointersInTheOrderTheyWentDown) {
    Input::PointerDown(1, {100.f, 100.f});
    // The list follows the order of touching and not the ids, so finger 1 stays in front of finger
    // 0.
    Input::PointerDown(0, {900.f, 300.f});
    Input::BeginFrame();
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_EQ(Input::Pointers()[0].id, 1);
    EXPECT_EQ(Input::Pointers()[1].id, 0);
}

TEST_F(InputTest, ButtonEdgesLastOneFrame) {
    Press(SDLK_SPACE);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::KeyUp(SDLK_SPACE);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

TEST_F(InputTest, AnActionHeldByAKeyAndAScriptIsHeldUntilBothLetGo) {
    // This hold waits for the BeginFrame inside Press, so the script and the key begin to hold in
    // the same frame.
    Input::SetButton("Jump", true);
    Press(SDLK_SPACE);
    Input::KeyUp(SDLK_SPACE);
    Input::BeginFrame();
    // The key is up but the script still holds; the release edge comes when the last holder lets
    // go.
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::SetButton("Jump", false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(InputTest, MouseButtonsDriveAttackAndAim) {
    Input::MouseButton(SDL_BUTTON_LEFT, true);
    Input::MouseButton(SDL_BUTTON_RIGHT, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonDown("Attack"));
    EXPECT_TRUE(Input::GetButtonDown("Aim"));
}

TEST_F(InputTest, UnknownActionsReadFalseAndCannotBeHeld) {
    // No action has this name, so the hold is dropped without an error and both queries read
    // false.
    Input::SetButton("Fly", true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton("Fly"));
    EXPECT_FALSE(Input::GetButtonDown("Fly"));
}

TEST_F(InputTest, KeyRepeatsReachTextEditingButNotActions) {
    Press(SDLK_BACKSPACE);
    EXPECT_TRUE(Input::GetKeyDown(SDLK_BACKSPACE));
    // A repeat with no press before it: GetKeyDown reports it, which lets a held key repeat in a
    // text field, while Jump stays off.
    Input::KeyDown(SDLK_SPACE, true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_BACKSPACE));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputTest, TypedTextIsThisFramesOnly) {
    // Pieces that arrive within one frame are joined in their order; the following BeginFrame
    // drops them.
    Input::AddText("sp");
    Input::AddText("awn");
    Input::BeginFrame();
    EXPECT_EQ(Input::TextInput(), "spawn");
    Input::BeginFrame();
    EXPECT_EQ(Input::TextInput(), "");
}

}  // namespace
