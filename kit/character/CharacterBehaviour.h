#pragma once
// The first-person character the kit's parts read: the view motions, the interface elements,
// the animation-event relay and the game mode all know a character through these slots only.
// The last twelve are what the arms animations call through the animation-event relay.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class Camera;
}  // namespace engine

namespace kit {

class InventoryBehaviour;

class CharacterBehaviour : public engine::Component {
public:
    using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;

    // Shots in the current burst; the recoil motion climbs with it.
    virtual int GetShotsFired() const = 0;
    virtual bool IsLowered() const = 0;
    virtual engine::Camera* GetCameraWorld() const = 0;
    virtual engine::Camera* GetCameraDepth() const = 0;
    virtual InventoryBehaviour* GetInventory() const = 0;
    virtual int GetGrenadesCurrent() const = 0;
    virtual int GetGrenadesTotal() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsHolstered() const = 0;
    virtual bool IsCrouching() const = 0;
    virtual bool IsReloading() const = 0;
    virtual bool IsThrowingGrenade() const = 0;
    virtual bool IsMeleeing() const = 0;
    virtual bool IsAiming() const = 0;
    virtual bool IsCursorLocked() const = 0;
    virtual bool IsTutorialTextVisible() const = 0;
    virtual engine::Vec2 GetInputMovement() const = 0;
    virtual engine::Vec2 GetInputLook() const = 0;
    virtual const Clips& GetAudioClipsGrenadeThrow() const = 0;
    virtual const Clips& GetAudioClipsMelee() const = 0;
    virtual bool IsInspecting() const = 0;
    virtual bool IsHoldingButtonFire() const = 0;

    virtual void EjectCasing() = 0;
    // 0 fills the magazine.
    virtual void FillAmmunition(int amount) = 0;
    virtual void Grenade() = 0;
    virtual void SetActiveMagazine(int active) = 0;
    virtual void AnimationEndedBolt() = 0;
    virtual void AnimationEndedReload() = 0;
    virtual void AnimationEndedGrenadeThrow() = 0;
    virtual void AnimationEndedMelee() = 0;
    virtual void AnimationEndedInspect() = 0;
    virtual void AnimationEndedHolster() = 0;
    virtual void SetSlideBack(int back) = 0;
    virtual void SetActiveKnife(int active) = 0;
};

}  // namespace kit
