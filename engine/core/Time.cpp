/*
 * Advances the clock; at scale zero, delta and scaled time stand still while realtime and the
 * frame count go on.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDelta_ = unscaledSeconds;
    delta_ = unscaledSeconds * scale_;
    time_ += delta_;
    realtime_ += unscaledSeconds;
    ++frame_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = time_ = realtime_ = 0.f;
    scale_ = 1.f;
    frame_ = 0;
}

}  // namespace engine
