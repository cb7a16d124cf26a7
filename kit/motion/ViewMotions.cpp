/*
 * Moves the arms object each frame by the sum of four motions. LateUpdate feeds look input,
 * movement and shots to them, then Total adds their offsets and the result is written over the
 * local pose. Awake must run first, since it finds the character and records the rest position.
 */
#include "kit/motion/ViewMotions.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "kit/character/CharacterBehaviour.h"
#include "kit/character/MovementBehaviour.h"
#include "kit/weapons/Attachments.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/WeaponAttachmentManagerBehaviour.h"
#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

namespace {

// The weapon's kick, softened by a grip.
float KickOf(const CharacterBehaviour& character) {
    const InventoryBehaviour* inventory = character.GetInventory();
    const WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    // With no weapon equipped the kick is neutral, 1.
    if (!weapon) return 1.f;
    float kick = weapon->GetRecoilKick();
    if (const auto* manager = weapon->GetAttachmentManager())
        if (const GripBehaviour* grip = manager->GetEquippedGrip())
            kick *= grip->GetMultiplierRecoil();
    return kick;
}

}  // namespace

void ViewMotions::Awake() {
    _character = GetComponentInParent<CharacterBehaviour>(true);
    if (_character) _movement = _character->GetComponent<MovementBehaviour>();
    _restPosition = GetTransform().LocalPosition();
}

void ViewMotions::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    // A paused frame has no length, and the look input is divided by it below.
    if (!_character || dt <= 0.f) return;
    sway.Update(_character->GetInputLook() / dt, dt);
    if (_movement) {
        const engine::Vec3 v = _movement->GetVelocity();
        bob.Update(glm::length(engine::Vec2(v.x, v.z)), _movement->IsGrounded(), dt);
        landing.Update(_movement->IsGrounded(), v.y, dt);
    }
    recoil.Update(_character->GetShotsFired(), KickOf(*_character),
                  engine::Random::Range(-1.f, 1.f), dt);
    const MotionOffset total = Total();
    // Set from the rest position, not added to the current one, so offsets do not pile up. The
    // rotation has no rest value and is replaced outright.
    GetTransform().SetLocalPosition(_restPosition + total.position);
    GetTransform().SetLocalRotation(engine::EulerDegrees(total.rotation));
}

MotionOffset ViewMotions::Total() const {
    MotionOffset total = sway.Offset();
    total += bob.Offset();
    total += landing.Offset();
    total += recoil.Offset();
    return total;
}

}  // namespace kit
