#pragma once
// The first-person weapon models the weapon character's inventory holds, by inventory index
// 1 to 17 ("Prefabs/Weapons/Weapon_{index}"), each with its magazine size.
#include "engine/core/Component.h"
#include "game/data/LootType.h"

// What the inventory reads off a weapon model.
class FirstPersonWeaponModel : public engine::Component {
public:
    int InventoryIndex = 0;
    int MagazineCapacity = 0;
};

struct FirstPersonWeaponModels {
    static constexpr int kCount = 17;
    static void Register();
    // The weapon kind inventory index `index` holds: Weapon_i, the last one Weapon_20.
    static LootType WeaponAt(int index);
};
