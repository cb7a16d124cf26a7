/*
 * Tests the scene's tweens by running one for a known number of frames and comparing the value
 * with its easing curve. Setters chained on the returned Tween choose ease, loops, delay and
 * clock. Every tween has an owner, which decides how long it may live.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test, protected SceneFixture {
protected:
    GameObject* owner = scene.CreateObject("owner");
};

TEST_F(TweenTest, AFloatTweenEasesOutQuadByDefaultAndCompletesOnce) {
    float value = 0.f;
    int steps = 0, completions = 0;
    scene.GetTweens()
        .Float(owner, 0.f, 10.f, 1.f, [&](float v) { value = v; })
        .OnStep([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    const float frame = 1.f / 64.f;  // exact in binary, so 64 frames are exactly one second
    Frames(32, frame);               // half way in time, three quarters of the way in value
    // Half way in time the ease gives 1 - (1 - 0.5)^2 = 0.75, and 0.75 of 10 is 7.5.
    EXPECT_FLOAT_EQ(value, 7.5f);
    Frames(40, frame);
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_EQ(completions, 1);
    // 72 frames have run, but the tween ended on the 64th and takes no step after that.
    EXPECT_EQ(steps, 64);
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 0);
}

TEST_F(TweenTest, TransformTweensMoveScaleAndRotate) {
    Transform& t = owner->GetTransform();
    scene.GetTweens().Move(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear);
    scene.GetTweens().Scale(t, {2, 2, 2}, 0.5f);
    scene.GetTweens().Rotate(t, EulerDegrees({0, 90, 0}), 0.5f);
    // 31 frames are just over the half second, so the end values are reached despite rounding. The
    // quarter turn about y carries +z onto +x.
    Frames(31);
    EXPECT_NEAR(glm::distance(t.Position(), Vec3(4, 0, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(t.LocalScale(), Vec3(2, 2, 2)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(t.Forward(), Vec3(1, 0, 0)), 0.f, 1e-4f);
}

TEST_F(TweenTest, ATweenDiesWithItsOwnerWithoutCompleting) {
    bool completed = false;
    scene.GetTweens().Float(owner, 0, 1, 1.f, [](float) {}).OnComplete([&] { completed = true; });
    Destroy(owner);
    // One and a half seconds, well past the time at which the tween would have completed.
    Frames(90);
    EXPECT_FALSE(completed);
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 0);
}

TEST_F(TweenTest, KillStopsAndKillWithCompletionJumpsToTheEnd) {
    float a = 0.f, b = 0.f;
    Tween first = scene.GetTweens().Float(owner, 0, 1, 1.f, [&](float v) { a = v; });
    Tween second = scene.GetTweens().Float(owner, 0, 1, 1.f, [&](float v) { b = v; });
    Frames(6);
    first.Kill();
    second.Kill(true);
    // Taken after the kill, so the next 30 frames show whether the tween still writes to `a`.
    const float stoppedAt = a;
    Frames(30);
    EXPECT_FLOAT_EQ(a, stoppedAt);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_FALSE(first.IsActive());
}

TEST_F(TweenTest, YoyoLoopsSwingBackAndForth) {
    float value = 0.f;
    scene.GetTweens()
        .Float(owner, 0, 1, 0.5f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(-1, true);
    // 29 frames are 0.48 of a 0.5 second swing, giving about 0.97. After 45 frames (0.75 s) the
    // value is half way back, and after 75 (1.25 s) half way out on the third swing. The loop
    // count of -1 never runs out, so the tween is still active at the end.
    Frames(29);
    EXPECT_NEAR(value, 1.f, 0.05f);  // there
    Frames(16);
    EXPECT_NEAR(value, 0.5f, 0.05f);  // half way back
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 0.05f);  // and out again
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 1);
}

TEST_F(TweenTest, DelayAndUnscaledTime) {
    float value = 0.f;
    // With the scale at zero a tween on scaled time would never move, so reaching 1 proves the use
    // of real time.
    Time::SetTimeScale(0.f);
    scene.GetTweens()
        .Float(owner, 0, 1, 0.5f, [&](float v) { value = v; })
        .SetUnscaled()
        .SetDelay(0.5f);
    // 0.48 seconds lie inside the delay; 61 frames (1.02 s) cover the delay and the half-second
    // tween together.
    Frames(29);
    EXPECT_FLOAT_EQ(value, 0.f);
    Frames(32);
    EXPECT_FLOAT_EQ(value, 1.f);
    Time::SetTimeScale(1.f);
}

}  // namespace
