/*
 * Steps a scene in frames of 0.1 s and checks what is read from Input while InputSystem holds a
 * button or the stick for a given time. JumpWatcher notes the Jump state once per frame, so its
 * list is a timeline to compare. Input and Time are static, so the fixture resets them before it
 * runs a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"

using engine::Input;

namespace {

// Reads the input state as a component would, in its Update.
class JumpWatcher : public engine::Component {
public:
    std::vector<std::string> seen;

protected:
    void Update() override {
        // The edges are asked for first: GetButton is also true in the frame of the press, so
        // asking it earlier would hide the "down".
        if (Input::GetButtonDown("Jump"))
            seen.push_back("down");
        else if (Input::GetButtonUp("Jump"))
            seen.push_back("up");
        else
            seen.push_back(Input::GetButton("Jump") ? "held" : "-");
    }
};

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        engine::Time::Reset();
        Input::Reset();
        watcher = scene.CreateObject("watcher")->AddComponent<JumpWatcher>();
        // This frame's entry is dropped below, so the list begins with the test's own first frame.
        scene.Frame(kFrame);
        watcher->seen.clear();
    }
    ~InputSystemTest() override { Input::Reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(kFrame);
    }

    static constexpr float kFrame = 0.1f;
    engine::Scene scene;
    // Must stay below scene: members are initialised in the order of their declaration, and this
    // one calls into the scene.
    engine::InputSystem& input = scene.AddSystem<engine::InputSystem>();
    JumpWatcher* watcher = nullptr;
};

TEST_F(InputSystemTest, EventsBetweenFramesReachTheNextFrame) {
    Input::KeyDown(SDLK_SPACE, false);
    Frames(2);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "held"}));
}

TEST_F(InputSystemTest, AZeroSecondHoldIsAOneFramePress) {
    input.HoldButton("Jump", 0.f);
    Frames(3);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "up", "-"}));
}

TEST_F(InputSystemTest, ATimedHoldLetsGoAfterItsSeconds) {
    // The frames add up to 0.1, 0.2 and 0.3 s; the third passes 0.25, so the release shows in the
    // fourth.
    input.HoldButton("Jump", 0.25f);
    Frames(5);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "held", "held", "up", "-"}));
}

TEST_F(InputSystemTest, ATimedHoldCountsRealSecondsWhateverTheTimeScale) {
    // Scaled time stands still from here on, yet the 0.15 s must run out after two frames.
    engine::Time::SetTimeScale(0.f);
    input.HoldButton("Jump", 0.15f);
    Frames(3);
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "held", "up"}));
}

TEST_F(InputSystemTest, ATimedStickReturnsToRest) {
    input.HoldStick({0.5f, -1.f}, 0.15f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(InputSystemTest, AnUntimedStickStaysUntilSetAgain) {
    // A negative time sets no limit: 20 frames are two seconds, and the stick is still up.
    input.HoldStick({0.f, 1.f}, -1.f);
    Frames(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
}

}  // namespace
