#pragma once
// The user's feet on a character controller: walking, running and aiming speeds blended in
// on the ground, steering that keeps adding speed in the air, gravity, and the jetpack-style
// jump: a jump climbs at `jumpForce` x 3 until it is stopped, climbs 0.1 s more, hovers for
// 0.8 s while the jetpack has fuel, then falls. In the air a jump starts only with fuel.
// The kit's parts (view motions, the arms animator) read it through the kit's movement slots.
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "kit/character/MovementBehaviour.h"

class Character;

class Movement : public kit::MovementBehaviour {
public:
    float acceleration = 9.f;
    float accelerationInAir = 3.f;
    float deceleration = 11.f;
    float speedWalking = 4.f;
    float speedAiming = 3.2f;
    float speedCrouching = 3.5f;
    float speedRunning = 6.8f;
    float walkingMultiplierForward = 1.f;
    float walkingMultiplierSideways = 1.f;
    float walkingMultiplierBackwards = 1.f;
    float airControl = 0.8f;
    float gravity = 1.1f;
    float jumpGravity = 1.f;
    float jumpForce = 100.f;
    float stickToGroundForce = 0.03f;
    bool canCrouch = true;
    bool canCrouchWhileFalling = false;
    bool canJumpWhileCrouching = true;
    float crouchHeight = 1.f;
    engine::LayerMask crouchOverlapsMask = engine::kAllLayers;
    float rigidbodyPushForce = 1.f;

    float GetLastJumpTime() const override { return lastJumpTime; }
    float GetMultiplierForward() const override { return walkingMultiplierForward; }
    float GetMultiplierSideways() const override { return walkingMultiplierSideways; }
    float GetMultiplierBackwards() const override { return walkingMultiplierBackwards; }
    engine::Vec3 GetVelocity() const override { return velocity; }
    bool IsGrounded() const override { return isGrounded; }
    bool WasGrounded() const override { return wasGrounded; }
    bool IsJumping() const override { return jumping; }
    bool IsHovering() const { return _stopJumping; }
    bool CanCrouch(bool newCrouching) const override;
    bool IsCrouching() const override { return crouching; }
    void Jump() override;
    void StopJump() override;
    // A hop: a jump stopped at once.
    void ShortJump() override;
    void Crouch(bool newCrouching) override;
    void TryCrouch(bool value) override;
    void TryToggleCrouch() override { TryCrouch(!crouching); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MoveCharacter();
    engine::Vec3 TargetVelocity() const;
    void OnControllerHit(const engine::ControllerColliderHit& hit);
    float FuelLeft() const;
    engine::Task StopJumpTask();
    engine::Task UncrouchTask();

    engine::Ref<engine::CharacterController> controller;
    Character* playerCharacter = nullptr;
    float standingHeight = 1.8f;
    engine::Vec3 velocity{0.f};
    bool isGrounded = false;
    bool wasGrounded = false;
    bool jumping = false;
    bool _stopJumping = false;
    // A jump asked for since the last step: landing in that step does not end it.
    bool _jumpUnseen = false;
    bool crouching = false;
    float lastJumpTime = 0.f;
};
