#pragma once
// The attachments a weapon carries: scopes (aiming field of view and where the weapon sits
// while aiming), muzzles (flash, sound, the socket bullets leave from), lasers and grips. Each
// is a component on its own object under the weapon; the attachment manager shows the
// chosen one of each kind and hides the others.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

namespace kit {

class ScopeBehaviour : public engine::Component {
public:
    virtual float GetMultiplierFieldOfView() const = 0;
    virtual float GetMultiplierSpread() const = 0;
    // Where the weapon sits while aiming through this scope, in the view's space.
    virtual engine::Vec3 GetOffsetAimingLocation() const = 0;
    virtual engine::Vec3 GetOffsetAimingRotation() const = 0;
    // A scope that fills the view hides the crosshair while aiming.
    virtual bool HidesCrosshair() const = 0;
    virtual void OnAim() = 0;
    virtual void OnAimStop() = 0;
};

class Scope : public ScopeBehaviour {
public:
    float GetMultiplierFieldOfView() const override { return multiplierFieldOfView; }
    float GetMultiplierSpread() const override { return multiplierSpread; }
    engine::Vec3 GetOffsetAimingLocation() const override { return offsetAimingLocation; }
    engine::Vec3 GetOffsetAimingRotation() const override { return offsetAimingRotation; }
    bool HidesCrosshair() const override { return hidesCrosshair; }
    void OnAim() override { aiming = true; }
    void OnAimStop() override { aiming = false; }
    bool IsAimedThrough() const { return aiming; }

    float multiplierFieldOfView = 1.f;
    float multiplierSpread = 0.1f;
    engine::Vec3 offsetAimingLocation{0.f};
    engine::Vec3 offsetAimingRotation{0.f};
    bool hidesCrosshair = true;

private:
    bool aiming = false;
};

class MuzzleBehaviour : public engine::Component {
public:
    // Where bullets and the flash come out.
    virtual engine::Transform& GetSocket() const = 0;
    virtual const std::shared_ptr<const engine::AudioClip>& GetAudioClipFire() const = 0;
    // The flash: particles and a bright burst shown for a moment.
    virtual void Effect() = 0;
};

class Muzzle : public MuzzleBehaviour {
public:
    engine::Transform& GetSocket() const override { return GetTransform(); }
    const std::shared_ptr<const engine::AudioClip>& GetAudioClipFire() const override {
        return audioClipFire;
    }
    void Effect() override;
    // Seconds the flash burst has left.
    float FlashTimeLeft() const { return _flashLeft; }

    std::shared_ptr<const engine::AudioClip> audioClipFire;
    float flashSeconds = 0.05f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ParticleSystem* _particles = nullptr;
    engine::GameObject* _flash = nullptr;
    float _flashLeft = 0.f;
};

class LaserBehaviour : public engine::Component {
public:
    virtual void Toggle() = 0;
    virtual bool IsOn() const = 0;
};

class Laser : public LaserBehaviour {
public:
    void Toggle() override { _on = !_on; }
    bool IsOn() const override { return _on; }

private:
    bool _on = true;
};

class GripBehaviour : public engine::Component {
public:
    // Multiplies the recoil kick.
    virtual float GetMultiplierRecoil() const = 0;
};

class Grip : public GripBehaviour {
public:
    float GetMultiplierRecoil() const override { return multiplierRecoil; }
    float multiplierRecoil = 0.8f;
};

// The weapon held down and away, e.g. near a wall; the character can neither aim nor fire.
class LowerWeapon : public engine::Component {
public:
    bool IsLowered() const { return _lowered; }
    void SetLowered(bool lowered) { _lowered = lowered; }
    void Toggle() { _lowered = !_lowered; }

private:
    bool _lowered = false;
};

}  // namespace kit
