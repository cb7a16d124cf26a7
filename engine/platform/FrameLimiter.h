#pragma once
// Paces the windowed loop when presenting does not wait for the display: frames start on a
// steady grid of 1/rate seconds, so one late frame does not shift every later one, and a
// loop that falls a whole frame behind starts a new grid instead of racing to catch up.
#include <optional>

namespace engine {

class FrameLimiter {
public:
    // Seconds to sleep after a frame that ended at `now` (seconds on any steady clock).
    double SecondsToWait(double now, int framesPerSecond);

private:
    std::optional<double> nextFrame_;  // when the coming frame should start
};

}  // namespace engine
