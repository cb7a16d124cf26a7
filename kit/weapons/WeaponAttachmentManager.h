#pragma once
// The kit's attachment manager: for each kind a list of attachments under the weapon, one of
// which is chosen at creation (by index, or at random) and shown; the others are hidden.
// An index of -1 means none of that kind. A scope index of -1 uses the default scope.
#include <vector>

#include "kit/weapons/Attachments.h"
#include "kit/weapons/MagazineBehaviour.h"
#include "kit/weapons/WeaponAttachmentManagerBehaviour.h"

namespace kit {

class WeaponAttachmentManager : public WeaponAttachmentManagerBehaviour {
public:
    ScopeBehaviour* GetEquippedScope() const override { return scopeBehaviour; }
    ScopeBehaviour* GetEquippedScopeDefault() const override { return scopeDefaultBehaviour; }
    MagazineBehaviour* GetEquippedMagazine() const override { return magazineBehaviour; }
    MuzzleBehaviour* GetEquippedMuzzle() const override { return muzzleBehaviour; }
    LaserBehaviour* GetEquippedLaser() const override { return laserBehaviour; }
    GripBehaviour* GetEquippedGrip() const override { return gripBehaviour; }

    ScopeBehaviour* scopeDefaultBehaviour = nullptr;
    bool scopeDefaultShow = true;
    int scopeIndex = -1;
    int scopeIndexFirst = -1;
    bool scopeIndexRandom = false;
    std::vector<ScopeBehaviour*> scopeArray;

    int muzzleIndex = 0;
    bool muzzleIndexRandom = true;
    std::vector<MuzzleBehaviour*> muzzleArray;

    int laserIndex = -1;
    bool laserIndexRandom = true;
    std::vector<LaserBehaviour*> laserArray;

    int gripIndex = -1;
    bool gripIndexRandom = true;
    std::vector<GripBehaviour*> gripArray;

    int magazineIndex = 0;
    bool magazineIndexRandom = true;
    std::vector<MagazineBehaviour*> magazineArray;

protected:
    void Awake() override;

    // Shows the entry at `index` of `array` and hides the rest; null for an index outside it.
    template <class T>
    static T* SelectAndActivate(const std::vector<T*>& array, int index);
    // A uniformly random index when asked for and there is a choice, else `index`.
    static int Pick(int index, bool random, std::size_t count);

    ScopeBehaviour* scopeBehaviour = nullptr;
    MuzzleBehaviour* muzzleBehaviour = nullptr;
    LaserBehaviour* laserBehaviour = nullptr;
    GripBehaviour* gripBehaviour = nullptr;
    MagazineBehaviour* magazineBehaviour = nullptr;
};

template <class T>
T* WeaponAttachmentManager::SelectAndActivate(const std::vector<T*>& array, int index) {
    T* chosen = nullptr;
    for (int i = 0; i < static_cast<int>(array.size()); ++i) {
        if (!array[i]) continue;
        array[i]->GetGameObject().SetActive(i == index);
        if (i == index) chosen = array[i];
    }
    return chosen;
}

}  // namespace kit
