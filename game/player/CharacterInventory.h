#pragma once
// The weapon character's inventory as the kit sees it: the weapon models under the hands, by
// inventory index (0, empty hands, holds nothing). Equipping goes through the character, so
// its rules (a fresh magazine, aim dropped) hold whoever asks.
#include "engine/core/Ref.h"
#include "kit/weapons/InventoryBehaviour.h"

class Character;

class CharacterInventory : public kit::InventoryBehaviour {
public:
    engine::Ref<Character> character;

    void Init(int equippedAtStart) override { Equip(equippedAtStart); }
    kit::WeaponBehaviour* Equip(int index) override;
    int GetLastIndex() const override;
    int GetNextIndex() const override;
    kit::WeaponBehaviour* GetEquipped() const override;
    int GetEquippedIndex() const override;
};
