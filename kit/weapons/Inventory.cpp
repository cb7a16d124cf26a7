/*
 * Keeps one weapon object active at a time by hiding the held one before showing the next. Init
 * has to run first, since it fills the list.
 */
#include "kit/weapons/InventoryBehaviour.h"

#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

void Inventory::Init(int equippedAtStart) {
    _weapons.clear();
    for (engine::GameObject* child : GetGameObject().Children())
        if (auto* weapon = child->GetComponent<WeaponBehaviour>()) {
            child->SetActive(false);
            _weapons.push_back(weapon);
        }
    // Equip ignores the index already held, so without this reset a second Init could leave every
    // weapon hidden.
    _equipped = nullptr;
    _equippedIndex = -1;
    Equip(equippedAtStart);
}

WeaponBehaviour* Inventory::At(int index) const {
    return index >= 0 && index < Count() ? _weapons[index] : nullptr;
}

WeaponBehaviour* Inventory::Equip(int index) {
    if (index < 0 || index >= Count() || index == _equippedIndex) return _equipped;
    if (_equipped) _equipped->GetGameObject().SetActive(false);
    _equippedIndex = index;
    _equipped = _weapons[index];
    _equipped->GetGameObject().SetActive(true);
    return _equipped;
}

int Inventory::GetLastIndex() const {
    if (_weapons.empty()) return -1;
    // Of three weapons, 0 goes back to 2; with nothing held, -1 also gives 2.
    return _equippedIndex <= 0 ? Count() - 1 : _equippedIndex - 1;
}

int Inventory::GetNextIndex() const {
    if (_weapons.empty()) return -1;
    return _equippedIndex + 1 >= Count() ? 0 : _equippedIndex + 1;
}

}  // namespace kit
