/*
 * Repaints the weapon picture only when the held weapon changes, remembering the last one drawn in
 * _shown.
 */
#include "kit/ui/ImageWeapon.h"

#include "engine/ui/Image.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

void ImageWeapon::Awake() {
    Element::Awake();
    _image = GetComponent<engine::Image>();
}

void ImageWeapon::Redraw() {
    // Tick skips a weapon already drawn; clearing the flag forces a repaint, which a changed
    // imageColor needs.
    _drawn = false;
    Tick(playerCharacterInventory ? playerCharacterInventory->GetEquipped() : nullptr);
}

void ImageWeapon::Tick(const WeaponBehaviour* weapon) {
    if (!_image || (_drawn && weapon == _shown)) return;
    _shown = weapon;
    _drawn = true;
    const bool picture = weapon && weapon->GetSpriteBody().texture;
    _image->SetColor(picture ? imageColor : engine::Vec4(0.f));
    if (picture) _image->SetSprite(weapon->GetSpriteBody());
}

}  // namespace kit
