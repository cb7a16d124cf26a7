#pragma once
// The character's weapons: every weapon is a child object, one of them active.
#include <vector>

#include "engine/core/Component.h"

namespace kit {

class WeaponBehaviour;

class InventoryBehaviour : public engine::Component {
public:
    // Collects the weapons, hides them all and equips the one at `equippedAtStart`.
    virtual void Init(int equippedAtStart) = 0;
    // Hides the held weapon and shows the one at `index`, which it returns. An index outside
    // the list, or the one already held, changes nothing and returns the held weapon.
    virtual WeaponBehaviour* Equip(int index) = 0;
    // The index before and after the held one, wrapping round.
    virtual int GetLastIndex() const = 0;
    virtual int GetNextIndex() const = 0;
    // Null while nothing is held.
    virtual WeaponBehaviour* GetEquipped() const = 0;
    // -1 while nothing is held.
    virtual int GetEquippedIndex() const = 0;
};

// The kit's inventory: its weapons are the weapon components on its direct children, in
// sibling order.
class Inventory : public InventoryBehaviour {
public:
    void Init(int equippedAtStart) override;
    WeaponBehaviour* Equip(int index) override;
    int GetLastIndex() const override;
    int GetNextIndex() const override;
    WeaponBehaviour* GetEquipped() const override { return _equipped; }
    int GetEquippedIndex() const override { return _equippedIndex; }
    int Count() const { return static_cast<int>(_weapons.size()); }
    WeaponBehaviour* At(int index) const;

private:
    std::vector<WeaponBehaviour*> _weapons;
    WeaponBehaviour* _equipped = nullptr;
    int _equippedIndex = -1;
};

}  // namespace kit
