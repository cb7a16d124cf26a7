/*
 * Feeds engine::FrameLimiter the times at which frames ended and checks the seconds it asks to
 * wait. The limiter carries its grid from call to call, so a case is a sequence of frames played
 * in order through one limiter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FrameLimiter.h"

using engine::FrameLimiter;

namespace {

struct LimiterCase {
    const char* name;
    int framesPerSecond;
    std::vector<double> frameEnds;  // when each frame finished, seconds
    // Pairs with frameEnds by index. At 50 fps a start at 10.0 gives the slots 10.02 and 10.04, so
    // ends at 10.005 and 10.021 wait 0.015 and 0.019. An end at 10.06 is more than a step past
    // slot 10.02: the grid restarts there, the next slot is 10.08, and 10.07 waits 0.01.
    std::vector<double> waits;      // what the limiter should answer after each
};

class FrameLimiterTest : public ::testing::TestWithParam<LimiterCase> {};

TEST_P(FrameLimiterTest, WaitsUntilTheNextFrameOfItsGrid) {
    FrameLimiter limiter;
    const LimiterCase& c = GetParam();
    for (std::size_t i = 0; i < c.frameEnds.size(); ++i) {
        double ended = c.frameEnds[i];
        EXPECT_NEAR(limiter.SecondsToWait(ended, c.framesPerSecond), c.waits[i], 1e-9)
            << "frame " << i;
    }
}

// At 50 fps the grid step is 0.02 s; the first frame starts the grid.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, FrameLimiterTest,
    ::testing::Values(
        LimiterCase{"TheFirstFrameStartsAtOnce", 50, {10.0}, {0.0}},
        LimiterCase{"QuickFramesWaitForTheirSlot", 50, {10.0, 10.005, 10.021}, {0.0, 0.015, 0.019}},
        LimiterCase{"ALateFrameIsMadeUpByTheNextOne", 50, {10.0, 10.025, 10.041}, {0.0, 0.0, 0.0}},
        LimiterCase{
            "AFrameAWholeStepLateStartsANewGrid", 50, {10.0, 10.06, 10.07}, {0.0, 0.0, 0.01}},
        LimiterCase{"BatteryModeSpacesFramesFurther", 30, {0.0, 0.01}, {0.0, 1.0 / 30 - 0.01}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLimiter, ANonsenseRateIsTreatedAsOneFramePerSecond) {
    FrameLimiter limiter;
    // This call starts the grid at 0; with a step of one second the next slot is 1.0, so a frame
    // ending at 0.5 waits 0.5.
    limiter.SecondsToWait(0.0, 0);
    EXPECT_NEAR(limiter.SecondsToWait(0.5, 0), 0.5, 1e-9);
}

}  // namespace
