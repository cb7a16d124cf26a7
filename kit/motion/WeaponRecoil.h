#pragma once
// The kick of each shot, read from the character's shot counter: the weapon jumps back and
// up, a little to a side, and springs home. Later shots of a burst kick harder, so holding
// the trigger climbs.
#include "kit/motion/MotionOffset.h"
#include "kit/motion/Spring.h"

namespace kit {

struct WeaponRecoil {
    // Per shot: metres per second backwards, degrees per second up and to a side.
    float kickBack = 0.9f;
    float kickUp = 110.f;
    float kickSide = 30.f;
    // Extra kick per shot already in the burst, up to `climbShots` of them.
    float climb = 0.06f;
    int climbShots = 10;
    Spring3 position{22.f, 0.55f};
    Spring3 rotation{18.f, 0.45f};
    int lastShots = 0;

    // `shotsFired`: the character's counter, which restarts at 0 with each burst.
    // `side` in -1..1 picks this frame's sideways direction; `scale` the weapon's kick.
    void Update(int shotsFired, float scale, float side, float seconds);
    MotionOffset Offset() const;
};

}  // namespace kit
