#pragma once
// Which attachment of each kind a weapon carries now.
#include "engine/core/Component.h"

namespace kit {

class GripBehaviour;
class LaserBehaviour;
class MagazineBehaviour;
class MuzzleBehaviour;
class ScopeBehaviour;

class WeaponAttachmentManagerBehaviour : public engine::Component {
public:
    virtual ScopeBehaviour* GetEquippedScope() const = 0;
    // The iron sights used when no scope is chosen.
    virtual ScopeBehaviour* GetEquippedScopeDefault() const = 0;
    virtual MagazineBehaviour* GetEquippedMagazine() const = 0;
    virtual MuzzleBehaviour* GetEquippedMuzzle() const = 0;
    virtual LaserBehaviour* GetEquippedLaser() const = 0;
    virtual GripBehaviour* GetEquippedGrip() const = 0;
};

}  // namespace kit
