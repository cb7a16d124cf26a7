#pragma once
// Four ticks round the view's centre (the Image children "Top", "Bottom", "Left", "Right"):
// they open with the weapon's spread, with moving and with each shot of a burst (up to
// `bloomShots`), follow on a spring, and fade out while running, with empty hands and while
// aiming through a scope that fills the view.
#include "kit/motion/Spring.h"
#include "kit/ui/Element.h"

namespace kit {

class Crosshair : public Element {
public:
    // Canvas units: the gap at rest, per degree of spread, at full movement, per shot.
    float gapBase = 10.f;
    float gapPerSpread = 9.f;
    float gapMoving = 22.f;
    float gapPerShot = 4.f;
    int bloomShots = 8;
    float Gap() const { return _gap.position; }
    float Opacity() const { return _opacity; }

protected:
    void Awake() override;
    void Tick(const WeaponBehaviour* weapon) override;

private:
    Spring _gap{18.f, 0.9f};
    float _opacity = 1.f;
    engine::GameObject* _ticks[4] = {};
};

}  // namespace kit
