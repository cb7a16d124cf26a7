#pragma once
// Turns the character by its look input: yaw on the body, pitch on the world camera, the
// pitch held within `pitchLimit` degrees of level.
#include "engine/core/Component.h"

namespace kit {

class CharacterBehaviour;

class CameraLook : public engine::Component {
public:
    float sensitivity = 1.f;
    float pitchLimit = 85.f;
    float Pitch() const { return _pitch; }
    float Yaw() const { return _yaw; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    CharacterBehaviour* _character = nullptr;
    float _pitch = 0.f;
    float _yaw = 0.f;
};

}  // namespace kit
