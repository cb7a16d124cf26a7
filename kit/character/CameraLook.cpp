/*
 * Keeps the aimed angles apart from the recoil springs and adds them only when writing the camera,
 * so recoil fades without altering the aim.
 */
#include "kit/character/CameraLook.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "kit/character/CharacterBehaviour.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

void CameraLook::Awake() {
    _character = GetComponent<CharacterBehaviour>();
    // Starts from the placed heading, so the first frame does not snap the body round.
    _yaw = GetTransform().EulerAngles().y;
}

void CameraLook::LateUpdate() {
    if (!_character) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Vec2 look = _character->GetInputLook() * sensitivity;
    _yaw += look.x;
    _pitch = std::clamp(_pitch - look.y, -pitchLimit, pitchLimit);
    const int shots = _character->GetShotsFired();
    // A count lower than last time means a new burst: 3 then 5 gives two fresh shots, 3 then 1
    // gives one.
    const int fresh = shots >= _lastShots ? shots - _lastShots : shots;
    _lastShots = shots;
    const InventoryBehaviour* inventory = _character->GetInventory();
    const WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    const float kick = weapon ? weapon->GetRecoilKick() : 1.f;
    for (int i = 0; i < fresh; ++i) {
        // Negative pitch looks up, matching the subtraction above.
        punchPitch.Kick(-punchUp * kick);
        punchYaw.Kick(engine::Random::Range(-punchSide, punchSide) * kick);
    }
    punchPitch.Step(0.f, dt);
    punchYaw.Step(0.f, dt);
    GetTransform().SetEulerAngles({0.f, _yaw, 0.f});
    // Clamped again, as the punch could carry the sum past the limit.
    if (engine::Camera* camera = _character->GetCameraWorld())
        camera->GetTransform().SetLocalEulerAngles(
            {std::clamp(_pitch + punchPitch.position, -pitchLimit, pitchLimit), punchYaw.position,
             0.f});
}

}  // namespace kit
