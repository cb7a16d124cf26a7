#pragma once
// A weapon as the kit's character, view motions and interface read it: its animations,
// attachments, ammunition, rate of fire and reload rules, and the operations the character
// and the arms animations call.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
struct AnimatorController;
}  // namespace engine

namespace kit {

class WeaponAttachmentManagerBehaviour;
struct WeaponModel;

class WeaponBehaviour : public engine::Component {
public:
    virtual const engine::Sprite& GetSpriteBody() const = 0;
    virtual float GetFieldOfViewMultiplierAim() const = 0;
    virtual float GetMultiplierMovementSpeed() const = 0;
    // The weapon's own animator, and the controller the arms play while it is held.
    virtual engine::Animator* GetAnimator() const = 0;
    virtual std::shared_ptr<const engine::AnimatorController> GetAnimatorController() const = 0;
    virtual WeaponAttachmentManagerBehaviour* GetAttachmentManager() const = 0;
    // The model's parts and sockets, for the arms' pose; null when it has none.
    virtual const WeaponModel* GetModel() const = 0;

    virtual bool IsAutomatic() const = 0;
    virtual bool IsBoltAction() const = 0;
    virtual bool GetAutomaticallyReloadOnEmpty() const = 0;
    virtual float GetAutomaticallyReloadOnEmptyDelay() const = 0;
    virtual bool CanReloadAimed() const = 0;
    virtual bool CanReloadWhenFull() const = 0;
    virtual bool HasCycledReload() const = 0;
    // Rounds per minute.
    virtual float GetRateOfFire() const = 0;
    // Scatter in degrees at the view's centre; the crosshair opens with it.
    virtual float GetSpread() const = 0;
    // Scales the recoil motion of one shot.
    virtual float GetRecoilKick() const = 0;

    virtual bool IsFull() const = 0;
    virtual bool HasAmmunition() const = 0;
    virtual int GetAmmunitionCurrent() const = 0;
    // The magazine's capacity.
    virtual int GetAmmunitionTotal() const = 0;

    virtual void Fire(float spreadMultiplier) = 0;
    virtual void Reload() = 0;
    virtual void FillAmmunition(int amount) = 0;
    virtual void SetSlideBack(int back) = 0;
    virtual void EjectCasing() = 0;
};

}  // namespace kit
