#pragma once
// A weapon's cell: title, category, icon, and either its price or a mark that it is owned.
// A click on a weapon not owned opens its preview. Named "StoreWeapon_<Loot.Type>".
#include "engine/ui/Image.h"
#include "game/data/Configuration.h"
#include "game/ui/menu/StoreItemCore.h"

class Weapon_StoreItem : public StoreItemCore {
public:
    void Set(const Configuration::StoreWeaponPreset& weapon);
    void Click() override;
    const Configuration::StoreWeaponPreset& Preset() const { return _weaponPreset; }
    bool Bought() const { return _boughtPanel && _boughtPanel->ActiveSelf(); }

private:
    engine::Ref<engine::Text> _weaponTypeLabel;
    engine::Ref<engine::Image> _iconHolder;
    engine::Ref<engine::GameObject> _pricePanel;
    engine::Ref<engine::GameObject> _boughtPanel;
    Configuration::StoreWeaponPreset _weaponPreset;
};
