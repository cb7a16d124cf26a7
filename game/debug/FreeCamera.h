#pragma once
// A tester's flying camera: W/A/S/D (the stick axes) move it, a drag turns it, Space and
// the aim button raise and lower it.
#include "engine/core/Component.h"

class FreeCamera : public engine::Component {
public:
    float Speed = 12.f;
    float TurnDegreesPerPixel = 0.2f;

protected:
    void Awake() override;
    void Update() override;

private:
    float yaw_ = 0.f;
    float pitch_ = 0.f;
};
