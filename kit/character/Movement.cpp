/*
 * Turns the character's input into motion of the character controller, once per frame. Update
 * samples the ground contact, picks a speed, eases the horizontal velocity towards it, applies
 * gravity and then moves the controller. Jump sets an upward speed that the next Update carries
 * out, while Crouch resizes the controller at once and slows later steps.
 */
#include "kit/character/Movement.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "kit/character/CharacterBehaviour.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

void Movement::Awake() {
    controller = GetComponent<engine::CharacterController>();
    playerCharacter = GetComponent<CharacterBehaviour>();
    if (controller) standingHeight = controller->Height();
}

bool Movement::CanCrouch(bool newCrouching) const {
    return newCrouching ? isGrounded : true;
}

void Movement::Jump() {
    if (!isGrounded || (crouching && !CanCrouch(false))) return;
    jumping = true;
    velocity.y = jumpSpeed;
    lastJumpTime = engine::Time::Now();
}

void Movement::Crouch(bool newCrouching) {
    crouching = newCrouching;
    if (!controller) return;
    const float height = crouching ? crouchHeight : standingHeight;
    controller->SetHeight(height);
    controller->SetCenter({0.f, height * 0.5f, 0.f});
}

void Movement::TryCrouch(bool value) {
    if (CanCrouch(value)) Crouch(value);
}

void Movement::Update() {
    if (!controller || !playerCharacter) return;
    const float dt = engine::Time::DeltaTime();
    isGrounded = controller->IsGrounded();
    // Only the frame of touchdown clears the jump. A jump begun while standing leaves wasGrounded
    // true, so a frame that still reports ground contact keeps the upward speed.
    if (isGrounded && !wasGrounded) jumping = false;
    engine::Vec2 input = playerCharacter->GetInputMovement();
    if (glm::length(input) > 1.f) input = glm::normalize(input);
    float speed = speedWalking;
    if (playerCharacter->IsRunning())
        speed = speedRunning;
    else if (crouching)
        speed = speedCrouching;
    else if (playerCharacter->IsAiming())
        speed = speedAiming;
    else {
        input.x *= walkingMultiplierSideways;
        input.y *= input.y > 0.f ? walkingMultiplierForward : walkingMultiplierBackwards;
    }
    engine::Vec3 target =
        GetTransform().TransformDirection({input.x * speed, 0.f, input.y * speed});
    if (const InventoryBehaviour* inventory = playerCharacter->GetInventory())
        if (const WeaponBehaviour* weapon = inventory->GetEquipped())
            target *= weapon->GetMultiplierMovementSpeed();
    const float rate = glm::length(target) > 0.f ? acceleration : deceleration;
    // The share of the gap closed this frame: 1/60 s at rate 9 gives 0.15. The clamp keeps a long
    // frame from overshooting the target.
    const float blend = std::clamp(dt * rate, 0.f, 1.f);
    velocity.x += (target.x - velocity.x) * blend;
    velocity.z += (target.z - velocity.z) * blend;
    // A steady small downward speed on the ground keeps gravity from building up, so a fall off an
    // edge starts from -1.
    if (isGrounded && !jumping)
        velocity.y = -1.f;
    else
        velocity.y -= gravity * dt;
    controller->Move(velocity * dt);
    wasGrounded = isGrounded;
}

}  // namespace kit
