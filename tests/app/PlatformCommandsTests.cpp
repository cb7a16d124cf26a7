/*
 * Runs the touch, key and stick commands without a window and checks what the input system reports
 * frame by frame. A command only takes effect once the scene ticks, so each test executes a line,
 * advances frames of 0.1 s and then reads Input. Input and Time are global, so the fixture resets
 * them around each test. Refused lines are covered by a parameterised suite on the same fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/commands/PlatformCommands.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

using engine::Input;

namespace {

// A headless game: the platform commands without a window, frames ticked by hand.
class PlatformCommandsTest : public ::testing::Test {
protected:
    // The null argument stands for the absent window. Both resets come first so that the commands
    // start from clean global state.
    PlatformCommandsTest() {
        engine::Time::Reset();
        Input::Reset();
        console.SetOutput([this](std::string_view text) { printed += std::string(text) + "\n"; });
        RegisterPlatformCommands(console, scene, nullptr);
    }
    // A key or stick still held at the end of a test would otherwise leak into the next one.
    ~PlatformCommandsTest() override { Input::Reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(0.1f);
    }

    engine::Scene scene;
    engine::Console console;
    std::string printed;
};

TEST_F(PlatformCommandsTest, TapTouchesThePointForOneFrame) {
    ASSERT_TRUE(console.Execute("tap 640 360"));
    Frames(1);
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_TRUE(Input::Pointers()[0].pressed);
    EXPECT_EQ(Input::Pointers()[0].position, engine::Vec2(640.f, 360.f));
    // The released pointer stays listed for this one frame, so that readers can see the release,
    // and is gone in the next.
    Frames(1);
    EXPECT_TRUE(Input::Pointers()[0].released);
    Frames(1);
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(PlatformCommandsTest, KeyHoldsAnActionForItsSeconds) {
    // At 0.1 s a frame, 0.25 s spans three frames: down in the first, still held in the third, and
    // up in the fourth.
    ASSERT_TRUE(console.Execute("key Jump 0.25"));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Frames(2);
    EXPECT_TRUE(Input::GetButton("Jump"));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(PlatformCommandsTest, StickHoldsTheJoystickAxes) {
    ASSERT_TRUE(console.Execute("stick -0.5 1 0.15"));
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    // By now 0.2 s have been ticked, past the 0.15 s asked for, so the axis is back at rest.
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(PlatformCommandsTest, DumpShowsTheScreenAndTheInput) {
    console.Execute("stick 0 1");
    console.Execute("key Run 1");
    Frames(1);
    const nlohmann::json dump = console.Dump();
    // With no window the dump still reports a screen size, 1280 by 720, which also bounds the
    // points tap accepts.
    EXPECT_EQ(dump["screen"]["width"], 1280);
    EXPECT_EQ(dump["screen"]["height"], 720);
    EXPECT_EQ(dump["screen"]["windowed"], false);
    EXPECT_FLOAT_EQ(dump["input"]["vertical"].get<float>(), 1.f);
    EXPECT_EQ(dump["input"]["actions"], nlohmann::json::array({"Run"}));
}

// A separate class, so the plain tests above can keep using the unparameterised fixture.
class RefusedCommandTest : public PlatformCommandsTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedCommandTest, FailsWithAReasonAndChangesNothing) {
    EXPECT_FALSE(console.Execute(GetParam()));
    EXPECT_NE(printed.find("error: "), std::string::npos);
    Frames(1);
    EXPECT_TRUE(Input::Pointers().empty());
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

// Tap x runs from 0 to 1279 on the 1280 wide screen, so 1280 is the first value outside. The other
// lines cover unparsable numbers, an unknown action, a negative duration and an axis beyond 1;
// screenshot and fullscreen are refused in this windowless fixture.
INSTANTIATE_TEST_SUITE_P(BadInput, RefusedCommandTest,
                         ::testing::Values("tap 1280 10", "tap -1 10", "tap x 10", "key Fly",
                                           "key Jump soon", "key Jump -1", "stick 2 0",
                                           "stick 0.5 zero", "screenshot /tmp/x.png",
                                           "fullscreen"));

}  // namespace
