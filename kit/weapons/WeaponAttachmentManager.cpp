/*
 * Chooses one attachment of each kind in Awake and keeps it for the getters. The weapon reads
 * those getters in its own Awake, so this one has to run first.
 */
#include "kit/weapons/WeaponAttachmentManager.h"

#include "engine/core/Random.h"

namespace kit {

// A random pick replaces even an index of -1 when the list has entries.
int WeaponAttachmentManager::Pick(int index, bool random, std::size_t count) {
    if (random && count > 0) return engine::Random::Range(0, static_cast<int>(count));
    return index;
}

void WeaponAttachmentManager::Awake() {
    if (scopeIndexFirst >= 0) scopeIndex = scopeIndexFirst;
    scopeIndex = Pick(scopeIndex, scopeIndexRandom, scopeArray.size());
    scopeBehaviour = SelectAndActivate(scopeArray, scopeIndex);
    // Decided before the fallback below, which would make scopeBehaviour non-null and so hide the
    // default scope.
    if (scopeDefaultBehaviour)
        scopeDefaultBehaviour->GetGameObject().SetActive(!scopeBehaviour && scopeDefaultShow);
    if (!scopeBehaviour) scopeBehaviour = scopeDefaultBehaviour;
    muzzleBehaviour =
        SelectAndActivate(muzzleArray, Pick(muzzleIndex, muzzleIndexRandom, muzzleArray.size()));
    laserBehaviour =
        SelectAndActivate(laserArray, Pick(laserIndex, laserIndexRandom, laserArray.size()));
    gripBehaviour =
        SelectAndActivate(gripArray, Pick(gripIndex, gripIndexRandom, gripArray.size()));
    magazineBehaviour = SelectAndActivate(
        magazineArray, Pick(magazineIndex, magazineIndexRandom, magazineArray.size()));
}

}  // namespace kit
