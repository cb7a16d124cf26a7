#include "game/player/FirstPersonWeaponModels.h"

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/data/LootType.h"
#include "game/match/TemplateParts.h"

namespace {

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
}

}  // namespace

LootType FirstPersonWeaponModels::WeaponAt(int index) {
    return index == kCount ? LootType::Weapon_20 : static_cast<LootType>(index);
}

void FirstPersonWeaponModels::Register() {
    for (int index = 1; index <= kCount; ++index)
        engine::Resources::RegisterTemplate(
            "Prefabs/Weapons/Weapon_" + std::to_string(index),
            [index](engine::GameObject& root) { Model(root, index); });
}
