/*
 * Checks that the springs behind the weapon's movement give the same curve at 30 and 60 fps and
 * come to rest. Curve steps a fresh motion and samples it at shared moments, and ExpectSameCurve
 * compares two such lists. Further tests check directions and relative strength, mostly by calling
 * Update directly with a fixed frame length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "kit/motion/LandingDip.h"
#include "kit/motion/Spring.h"
#include "kit/motion/WeaponBob.h"
#include "kit/motion/WeaponRecoil.h"
#include "kit/motion/WeaponSway.h"

namespace {

// A motion's offset sampled every 1/30 s over `seconds`, stepped at `fps`; `step` gets the
// time and the frame's length.
std::vector<float> Curve(float fps, float seconds, const std::function<float(float, float)>& step) {
    std::vector<float> samples;
    // Frames per sample: 1 at 30 fps, 2 at 60. The rate should be a whole multiple of 30, or the
    // samples of two curves fall at different times; a rate that rounds to 0 here would divide by
    // zero below.
    const int perSample = static_cast<int>(std::lround(fps / 30.f));
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames; ++i) {
        const float value = step(static_cast<float>(i) / fps, 1.f / fps);
        // Samples at the end of a frame, hence i + 1: frame 0 at 30 fps and frame 1 at 60 fps both
        // end at 1/30 s.
        if ((i + 1) % perSample == 0) samples.push_back(value);
    }
    return samples;
}

// The two curves agree within 2 % of the larger one's peak.
void ExpectSameCurve(const std::vector<float>& a, const std::vector<float>& b, const char* what) {
    // Stops this helper before the loop could index past the end of the shorter list.
    ASSERT_EQ(a.size(), b.size());
    float peak = 0.f;
    for (float v : a) peak = std::max(peak, std::abs(v));
    // Two motions that never move would agree perfectly, so a flat curve counts as a failure. The
    // peak comes from `a`, and a peak of 5 allows a difference of 0.1.
    ASSERT_GT(peak, 0.f) << what;
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 0.02f * peak) << what << " at sample " << i;
}

TEST(Spring, ItsCurveIsTheSameAtAnyFrameRateAndItSettles) {
    // Values on both sides of 1, and 1 itself, so that the step is tried over different kinds of
    // damping.
    for (float damping : {0.3f, 0.6f, 1.f, 1.5f}) {
        const auto kicked = [damping](float fps) {
            kit::Spring s{14.f, damping};
            s.Kick(5.f);
            return Curve(fps, 1.f, [&s](float, float dt) {
                s.Step(0.f, dt);
                return s.position;
            });
        };
        ExpectSameCurve(kicked(30.f), kicked(60.f), "kicked spring");
        kit::Spring s{14.f, damping};
        s.Kick(5.f);
        // Four seconds at 60 fps, long enough for each of the four dampings to settle.
        for (int i = 0; i < 240; ++i) s.Step(0.f, 1.f / 60.f);
        EXPECT_TRUE(s.Settled(0.f)) << "damping " << damping;
    }
}

TEST(WeaponRecoil, AShotKicksUpAndBackThenSettlesTheSameAtThirtyAndSixtyFps) {
    // Axis 0 and up picks a component of the rotation; a negative axis picks the push along z.
    const auto shot = [](float fps, int axis) {
        kit::WeaponRecoil recoil;
        return Curve(fps, 1.2f, [&recoil, axis](float t, float dt) {
            // The first argument is a running count of shots. It stays at 1 for 0.1 s, which is
            // three frames at 30 fps and six at 60, then drops to 0 as if the trigger were
            // released.
            recoil.Update(t < 0.1f ? 1 : 0, 1.f, 0.5f, dt);
            return axis < 0 ? recoil.Offset().position.z : recoil.Offset().rotation[axis];
        });
    };
    ExpectSameCurve(shot(30.f, 0), shot(60.f, 0), "recoil pitch");
    ExpectSameCurve(shot(30.f, -1), shot(60.f, -1), "recoil push back");
    kit::WeaponRecoil recoil;
    recoil.Update(1, 1.f, 0.f, 1.f / 60.f);
    EXPECT_LT(recoil.Offset().rotation.x, 0.f);  // the muzzle rises
    EXPECT_LT(recoil.Offset().position.z, 0.f);  // the weapon comes back
    // The count stays at 1 for two seconds and the springs still settle, so only a rise in the
    // count kicks, not its being above zero.
    for (int i = 0; i < 120; ++i) recoil.Update(1, 1.f, 0.f, 1.f / 60.f);
    EXPECT_TRUE(recoil.rotation.Settled(engine::Vec3(0.f), 1e-3f));
    EXPECT_TRUE(recoil.position.Settled(engine::Vec3(0.f), 1e-3f));
}

TEST(WeaponRecoil, LaterShotsOfABurstKickHarder) {
    kit::WeaponRecoil first, tenth;
    // Makes the next Update(10, ...) count as one new shot, the tenth, rather than ten at once.
    tenth.lastShots = 9;
    // The step is tiny so that the spring has hardly begun to pull back and its velocity is still
    // nearly the bare kick.
    first.Update(1, 1.f, 0.f, 1e-4f);
    tenth.Update(10, 1.f, 0.f, 1e-4f);
    EXPECT_GT(tenth.rotation.velocity.x * -1.f, first.rotation.velocity.x * -1.f * 1.4f);
}

TEST(WeaponSway, ATurnSwingsTheWeaponAndItSpringsBackTheSameAtThirtyAndSixtyFps) {
    const auto turn = [](float fps) {
        kit::WeaponSway sway;
        return Curve(fps, 1.5f, [&sway](float t, float dt) {
            sway.Update({t < 0.4f ? 120.f : 0.f, 0.f}, dt);
            return sway.Offset().rotation.y;
        });
    };
    const auto at30 = turn(30.f);
    ExpectSameCurve(at30, turn(60.f), "sway");
    // Sample 10 is taken 11/30 s in, about 0.37 s, just before the turn stops at 0.4 s.
    EXPECT_LT(at30[10], -1.f);  // turning right swings the weapon left
    EXPECT_NEAR(at30.back(), 0.f, 0.01f);
}

TEST(WeaponBob, WalkingBobsTheWeaponAndStandingStillFadesIt) {
    const auto walk = [](float fps) {
        kit::WeaponBob bob;
        return Curve(fps, 3.f, [&bob](float t, float dt) {
            bob.Update(t < 2.f ? 4.f : 0.f, true, dt);
            return bob.Offset().position.y;
        });
    };
    const auto at30 = walk(30.f);
    ExpectSameCurve(at30, walk(60.f), "bob");
    float lowest = 0.f;
    // Samples 15 to 59 cover about 0.5 s to 2 s: the start is skipped and the loop ends before the
    // standing part begins.
    for (int i = 15; i < 60; ++i) lowest = std::min(lowest, at30[i]);
    EXPECT_LT(lowest, -0.005f);
    EXPECT_NEAR(at30.back(), 0.f, 1e-3f);
}

TEST(LandingDip, AHarderLandingDipsDeeperAndBothSpringBack) {
    const auto land = [](float fallSpeed) {
        kit::LandingDip dip;
        // One frame in the air gives the dip its fall speed. The landing frames pass a speed of 0,
        // so the depth has to come from what this call left behind.
        dip.Update(false, -fallSpeed, 1.f / 60.f);
        float lowest = 0.f;
        for (int i = 0; i < 120; ++i) {
            dip.Update(true, 0.f, 1.f / 60.f);
            lowest = std::min(lowest, dip.Offset().position.y);
        }
        EXPECT_TRUE(dip.height.Settled(0.f, 1e-3f));
        return lowest;
    };
    // Dips are negative, so the deeper one is the smaller number.
    EXPECT_LT(land(10.f), land(4.f));
    EXPECT_LT(land(4.f), 0.f);
}

}  // namespace
