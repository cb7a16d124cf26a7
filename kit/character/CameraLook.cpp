#include "kit/character/CameraLook.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "kit/character/CharacterBehaviour.h"

namespace kit {

void CameraLook::Awake() {
    _character = GetComponent<CharacterBehaviour>();
    _yaw = GetTransform().EulerAngles().y;
}

void CameraLook::LateUpdate() {
    if (!_character) return;
    const engine::Vec2 look = _character->GetInputLook() * sensitivity;
    _yaw += look.x;
    _pitch = std::clamp(_pitch - look.y, -pitchLimit, pitchLimit);
    GetTransform().SetEulerAngles({0.f, _yaw, 0.f});
    if (engine::Camera* camera = _character->GetCameraWorld())
        camera->GetTransform().SetLocalEulerAngles({_pitch, 0.f, 0.f});
}

}  // namespace kit
