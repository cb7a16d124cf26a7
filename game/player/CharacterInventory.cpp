/*
 * Forwards the kit's inventory calls to the character and stores no weapon state itself, so each
 * answer follows the character's equipped index at that moment. Without a character, or with empty
 * hands, GetEquipped gives null and GetEquippedIndex gives -1.
 */
#include "game/player/CharacterInventory.h"

#include "game/player/Character.h"
#include "game/player/FirstPersonWeaponModels.h"

kit::WeaponBehaviour* CharacterInventory::Equip(int index) {
    // Index 0 and indexes past the end are ignored. The weapon already held is skipped too,
    // because switching to it would give it a full active magazine.
    if (character && index > 0 && index < character->WeaponCount() &&
        !character->IsCurrentWeapon(index))
        character->SwitchWeeapon(index);
    return GetEquipped();
}

// Weapons are indexes 1 .. count - 1; empty hands wrap round to the last one.
int CharacterInventory::GetLastIndex() const {
    const int count = character ? character->WeaponCount() - 1 : 0;
    if (count <= 0) return -1;
    const int held = GetEquippedIndex();
    return held <= 1 ? count : held - 1;
}

int CharacterInventory::GetNextIndex() const {
    const int count = character ? character->WeaponCount() - 1 : 0;
    if (count <= 0) return -1;
    const int held = GetEquippedIndex();
    // With 17 weapons, empty hands (-1) and 17 both lead to 1, and 5 leads to 6.
    return held < 1 || held >= count ? 1 : held + 1;
}

kit::WeaponBehaviour* CharacterInventory::GetEquipped() const {
    const Character::Weapon* weapon = character ? character->Equipped() : nullptr;
    return weapon && weapon->object ? weapon->object->GetComponent<FirstPersonWeaponModel>()
                                    : nullptr;
}

int CharacterInventory::GetEquippedIndex() const {
    return character && character->Equipped() ? character->CurrentWeaponId() : -1;
}
