/*
 * Moves a stored start time on by one period per call and returns the time left until it.
 */
#include "engine/platform/FrameLimiter.h"

#include <algorithm>

namespace engine {

double FrameLimiter::SecondsToWait(double now, int framesPerSecond) {
    const double period = 1.0 / std::max(1, framesPerSecond);
    if (nextFrame_) *nextFrame_ += period;
    // At 50 frames a second a start missed by 5 ms keeps the grid and waits 0; one missed by 20 ms
    // or more starts a new grid at now, as does the first call.
    if (!nextFrame_ || now - *nextFrame_ >= period) nextFrame_ = now;
    return std::max(0.0, *nextFrame_ - now);
}

}  // namespace engine
