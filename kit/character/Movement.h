#pragma once
// The kit's feet: walking, running and aiming speeds on a character controller, blended in
// at the acceleration rates, gravity, a plain jump and crouching. The game's movement adds
// its own jump on top of the same slots.
#include "engine/physics/CharacterController.h"
#include "kit/character/MovementBehaviour.h"

namespace kit {

class CharacterBehaviour;

class Movement : public MovementBehaviour {
public:
    float GetLastJumpTime() const override { return lastJumpTime; }
    float GetMultiplierForward() const override { return walkingMultiplierForward; }
    float GetMultiplierSideways() const override { return walkingMultiplierSideways; }
    float GetMultiplierBackwards() const override { return walkingMultiplierBackwards; }
    engine::Vec3 GetVelocity() const override { return velocity; }
    bool IsGrounded() const override { return isGrounded; }
    bool WasGrounded() const override { return wasGrounded; }
    bool IsJumping() const override { return jumping; }
    bool CanCrouch(bool newCrouching) const override;
    bool IsCrouching() const override { return crouching; }
    void Jump() override;
    void StopJump() override {}
    void ShortJump() override { Jump(); }
    void Crouch(bool newCrouching) override;
    void TryCrouch(bool value) override;
    void TryToggleCrouch() override { TryCrouch(!crouching); }

    float acceleration = 9.f;
    float deceleration = 11.f;
    float speedWalking = 4.f;
    float speedAiming = 3.2f;
    float speedCrouching = 3.5f;
    float speedRunning = 6.8f;
    float walkingMultiplierForward = 1.f;
    float walkingMultiplierSideways = 1.f;
    float walkingMultiplierBackwards = 1.f;
    float gravity = 20.f;
    float jumpSpeed = 6.f;
    float crouchHeight = 1.f;

protected:
    void Awake() override;
    void Update() override;

    engine::CharacterController* controller = nullptr;
    CharacterBehaviour* playerCharacter = nullptr;
    float standingHeight = 1.8f;
    engine::Vec3 velocity{0.f};
    bool isGrounded = false;
    bool wasGrounded = false;
    bool jumping = false;
    bool crouching = false;
    float lastJumpTime = 0.f;
};

}  // namespace kit
