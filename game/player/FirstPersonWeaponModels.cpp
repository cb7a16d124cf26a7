/*
 * Builds the weapon model templates and answers the kit's questions about a built model. Register
 * stores one builder per index; a builder makes the gun under the new root and marks the model
 * with its index. Later queries use that index to find the live entry in the parent character's
 * inventory, so settings and ammunition are read anew on each call, while the picture and the
 * magazine size are fixed when the model is built.
 */
#include "game/player/FirstPersonWeaponModels.h"

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/data/LootType.h"
#include "game/match/TemplateParts.h"
#include "game/tools/Assets.h"

namespace {

// The two fixed sizes are tested first, so the configuration cannot change them; other indexes
// take its count, or 30 without one.
int Capacity(int index, const Configuration* config) {
    if (index == 2) return 1;  // the single-shot launcher
    if (index == 4) return 20;
    return config ? config->WeaponBulletsCount() : 30;
}

void Model(engine::GameObject& root, int index) {
    const Configuration* config = Configuration::Data();
    const auto category =
        config ? config->GetStoreWeapon(FirstPersonWeaponModels::WeaponAt(index)).Type
               : Configuration::StoreWeaponType::Rifle;
    // Held low and to the right of the view, barrel forward.
    engine::GameObject* hold = root.GetScene().CreateObject("Hold", &root);
    hold->GetTransform().SetLocalPosition({0.25f, -0.22f, 0.45f});
    TemplateParts::Gun(*hold, category, 1.f);
    auto* model = root.AddComponent<FirstPersonWeaponModel>();
    model->InventoryIndex = index;
    model->MagazineCapacity = Capacity(index, config);
    // Without a configuration the model keeps an empty picture, as it also falls back to the rifle
    // shape above.
    if (config)
        model->spriteBody = {
            Assets::Picture(config->GetStoreWeapon(FirstPersonWeaponModels::WeaponAt(index)).Icon)};
}

}  // namespace

const Character::Weapon* FirstPersonWeaponModel::Entry() const {
    const auto* character = GetComponentInParent<Character>(true);
    return character ? character->WeaponAt(InventoryIndex) : nullptr;
}

const Character::WeaponSettings& FirstPersonWeaponModel::Settings() const {
    // Static because a reference is returned: it must outlive the call when there is no entry to
    // refer to.
    static const Character::WeaponSettings defaults;
    const Character::Weapon* entry = Entry();
    return entry ? entry->settings : defaults;
}

float FirstPersonWeaponModel::GetFieldOfViewMultiplierAim() const {
    return Settings().multiplierFieldOfViewAiming;
}
float FirstPersonWeaponModel::GetMultiplierMovementSpeed() const {
    return Settings().multiplierMovementSpeed;
}
bool FirstPersonWeaponModel::IsAutomatic() const {
    return Settings().automatic;
}
bool FirstPersonWeaponModel::IsBoltAction() const {
    return Settings().boltAction;
}
bool FirstPersonWeaponModel::GetAutomaticallyReloadOnEmpty() const {
    return Settings().automaticReloadOnEmpty;
}
float FirstPersonWeaponModel::GetAutomaticallyReloadOnEmptyDelay() const {
    return Settings().automaticReloadOnEmptyDelay;
}
bool FirstPersonWeaponModel::CanReloadAimed() const {
    return Settings().canReloadAimed;
}
float FirstPersonWeaponModel::GetRateOfFire() const {
    return Settings().roundsPerMinutes;
}
float FirstPersonWeaponModel::GetSpread() const {
    return Settings().spread;
}
bool FirstPersonWeaponModel::IsFull() const {
    // Without an entry this is false, and so is HasAmmunition: such a model is neither full nor
    // loaded.
    const Character::Weapon* entry = Entry();
    return entry && entry->IsFull();
}
bool FirstPersonWeaponModel::HasAmmunition() const {
    const Character::Weapon* entry = Entry();
    return entry && entry->HasAmmunition();
}
int FirstPersonWeaponModel::GetAmmunitionCurrent() const {
    const Character::Weapon* entry = Entry();
    return entry ? entry->ammunitionCurrent : 0;
}
int FirstPersonWeaponModel::GetAmmunitionTotal() const {
    const Character::Weapon* entry = Entry();
    // Outside a character the total comes from the size stored at building, while the current
    // count is 0.
    return entry ? entry->Capacity() : MagazineCapacity;
}

LootType FirstPersonWeaponModels::WeaponAt(int index) {
    // The cast needs LootType to give Weapon_i the value i, so renumbering that enum would change
    // what the indexes hold. Index 17 is the exception and maps to Weapon_20.
    return index == kCount ? LootType::Weapon_20 : static_cast<LootType>(index);
}

void FirstPersonWeaponModels::Register() {
    // The builder captures the index by value, since it can run after this loop has ended.
    for (int index = 1; index <= kCount; ++index)
        engine::Resources::RegisterTemplate(
            "Prefabs/Weapons/Weapon_" + std::to_string(index),
            [index](engine::GameObject& root) { Model(root, index); });
}
