#include "game/ui/menu/StoreModels.h"
#include "game/match/Loot.h"

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/data/Configuration.h"
#include "game/match/TemplateParts.h"

using engine::GameObject;
using Category = Configuration::StoreWeaponType;

namespace {

void Model(GameObject& root, Loot::Type weapon) {
    const Configuration* config = Configuration::Data();
    const Category category = config ? config->GetStoreWeapon(weapon).Type : Category::Rifle;
    TemplateParts::Gun(root, category, 4.f);  // shown large on the store's stand
}

}  // namespace

void StoreModels::Register() {
    for (const auto& [type, name] : EnumNames<Loot::Type>::kValues) {
        if (!std::string_view(name).starts_with("Weapon_")) continue;
        const Loot::Type weapon = type;
        engine::Resources::RegisterTemplate("Prefabs/Store/" + std::string(name),
                                            [weapon](GameObject& root) { Model(root, weapon); });
    }
}
