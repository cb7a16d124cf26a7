/*
 * Hits restart a countdown, and Update tilts the plate towards whichever pose that countdown calls
 * for.
 */
#include "kit/bullets/Target.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace kit {

void Target::Hit() {
    ++_hits;
    _down = resetSeconds;
}

void Target::Update() {
    const float dt = engine::Time::DeltaTime();
    if (_down > 0.f) _down -= dt;
    // Falls fast, stands up slowly.
    const float goal = _down > 0.f ? -80.f : 0.f;
    // A full 80 degrees takes 0.2 s down and about 0.67 s up.
    _tilt += std::clamp(goal - _tilt, -dt * 400.f, dt * 120.f);
    GetTransform().SetLocalEulerAngles({_tilt, 0.f, 0.f});
}

}  // namespace kit
