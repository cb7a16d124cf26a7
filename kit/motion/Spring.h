#pragma once
// A damped spring pulled towards a target, stepped by the exact solution of its equation over
// each frame's time, so a curve is the same whatever the frame rate. `frequency` is the
// undamped angular frequency (radians per second); `damping` the ratio, below 1 for a spring
// that overshoots and rings, 1 for one that settles without overshoot.
#include "engine/core/Math.h"

namespace kit {

struct Spring {
    float frequency = 12.f;
    float damping = 0.6f;
    float position = 0.f;
    float velocity = 0.f;

    void Step(float target, float seconds);
    // A blow: an instant change of speed.
    void Kick(float speed) { velocity += speed; }
    bool Settled(float target, float tolerance = 1e-4f) const;
};

// Three springs, one per axis, sharing their settings.
struct Spring3 {
    float frequency = 12.f;
    float damping = 0.6f;
    engine::Vec3 position{0.f};
    engine::Vec3 velocity{0.f};

    void Step(engine::Vec3 target, float seconds);
    void Kick(engine::Vec3 speed) { velocity += speed; }
    bool Settled(engine::Vec3 target, float tolerance = 1e-4f) const;
};

}  // namespace kit
