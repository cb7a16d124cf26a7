/*
 * Fills a weapon's cell from its preset and settles in Set whether it shows a price or the owned
 * mark. Click reads ownership from that mark, not from the save, so a purchase shows only once Set
 * runs again on a cell.
 */
#include "game/ui/menu/Weapon_StoreItem.h"

#include "engine/core/GameObject.h"
#include "game/tools/Assets.h"
#include "game/tools/orvik/UITools.h"
#include "game/ui/menu/StoreWindow.h"

void Weapon_StoreItem::Set(const Configuration::StoreWeaponPreset& weapon) {
    // Has to come first: it finds the title and price texts that are filled below.
    Bind(ItemType::Weapon);
    engine::GameObject& cell = GetGameObject();
    cell.SetName("StoreWeapon_" + std::string(NameOf(weapon.Weapon)));
    // Kept by value, because FillGrid's sorted list is gone by the time a click needs the preset.
    _weaponPreset = weapon;
    if (auto* label = cell.Find("TypeLabel"))
        _weaponTypeLabel = label->GetComponent<engine::Text>();
    if (auto* icon = cell.Find("Icon")) _iconHolder = icon->GetComponent<engine::Image>();
    _pricePanel = cell.Find("PricePanel");
    _boughtPanel = cell.Find("BoughtPanel");
    if (_titleText) _titleText->SetText(weapon.Title);
    if (_priceText) _priceText->SetText(Orvik::UI::Tools::UITools::ToMoneyFormat(weapon.Price));
    if (_weaponTypeLabel) _weaponTypeLabel->SetText(std::string(NameOf(weapon.Type)));
    if (_iconHolder) _iconHolder->SetPreserveAspect(true);
    if (_iconHolder) _iconHolder->SetSprite({Assets::Picture(weapon.Icon)});
    const bool bought = StoreWindow::IsWeaponBought(weapon.Weapon);
    if (_boughtPanel) _boughtPanel->SetActive(bought);
    if (_pricePanel) _pricePanel->SetActive(!bought);
}

void Weapon_StoreItem::Click() {
    if (Bought()) return;
    if (StoreWindow* window = Window()) window->ShowPreview(_weaponPreset);
}
