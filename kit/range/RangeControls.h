#pragma once
// The desktop's keys and mouse on the range's character: W/A/S/D move (Shift runs), a drag
// looks, the left button fires, the right button toggles aiming, R reloads, F inspects,
// H holsters, Q takes the next weapon and 1 to 6 pick one. Console input is left alone
// while no key or drag drives the same control.
#include "engine/core/Component.h"

namespace kit {

class Character;

class RangeControls : public engine::Component {
public:
    // Degrees of turn per pixel dragged.
    float lookPerPixel = 0.12f;

protected:
    void Awake() override;
    void Update() override;

private:
    void Move();
    void Look();
    void Act();

    Character* _character = nullptr;
    bool _moving = false;
    bool _looking = false;
};

}  // namespace kit
