#pragma once
// Turns the character by its look input: yaw on the body, pitch on the world camera, the
// pitch held within `pitchLimit` degrees of level. Each shot punches the view up and a little
// aside on a spring, so a held trigger walks the shots up the wall and the aim comes back.
#include "engine/core/Component.h"
#include "kit/motion/Spring.h"

namespace kit {

class CharacterBehaviour;

class CameraLook : public engine::Component {
public:
    float sensitivity = 1.f;
    float pitchLimit = 85.f;
    // Degrees per second of punch per shot, up and at most aside, times the weapon's kick.
    float punchUp = 80.f;
    float punchSide = 25.f;
    Spring punchPitch{9.f, 0.85f};
    Spring punchYaw{9.f, 0.85f};
    float Pitch() const { return _pitch; }
    float Yaw() const { return _yaw; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    CharacterBehaviour* _character = nullptr;
    float _pitch = 0.f;
    float _yaw = 0.f;
    int _lastShots = 0;
};

}  // namespace kit
