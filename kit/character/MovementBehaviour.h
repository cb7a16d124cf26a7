#pragma once
// The character's feet as the kit reads them: the bob and landing motions, the arms animator
// and the crosshair ask these slots.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kit {

class MovementBehaviour : public engine::Component {
public:
    virtual float GetLastJumpTime() const = 0;
    virtual float GetMultiplierForward() const = 0;
    virtual float GetMultiplierSideways() const = 0;
    virtual float GetMultiplierBackwards() const = 0;
    virtual engine::Vec3 GetVelocity() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool WasGrounded() const = 0;
    virtual bool IsJumping() const = 0;
    virtual bool CanCrouch(bool newCrouching) const = 0;
    virtual bool IsCrouching() const = 0;
    virtual void Jump() = 0;
    virtual void StopJump() = 0;
    virtual void ShortJump() = 0;
    virtual void Crouch(bool crouching) = 0;
    virtual void TryCrouch(bool value) = 0;
    virtual void TryToggleCrouch() = 0;
};

}  // namespace kit
