/*
 * Registers one model builder per weapon type, under the path that StoreWindow::ShowPreview later
 * instantiates. The builder reads the weapon's store preset when it runs, takes the shape from its
 * category and the trim from its first skin, lets the kit build the model, then replaces the
 * materials with brighter copies. Without a configuration it builds a gun-metal rifle.
 */
#include "game/ui/menu/StoreModels.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/data/Configuration.h"
#include "game/match/Loot.h"
#include "game/match/PlayerWeapon.h"
#include "kit/models/WeaponModels.h"

using engine::GameObject;
using Category = Configuration::StoreWeaponType;

namespace {

constexpr float kStandScale = 4.f;  // shown large on the store's stand
const engine::Vec4 kGunMetal{0.25f, 0.26f, 0.3f, 1.f};
constexpr float kLift = 2.4f;

// The trim takes the main colour of the skin the weapon is sold with.
engine::Vec4 SkinColour(const Configuration::StoreWeaponPreset& weapon) {
    // No skins, no parts, no materials or a material that does not load all end in gun metal, so
    // the caller needs no check.
    if (!weapon.Skins || weapon.Skins->empty()) return kGunMetal;
    const auto& parts = weapon.Skins->front().GetRenderer().Parts;
    if (parts.empty() || parts.front().Materials.empty()) return kGunMetal;
    const auto material = PlayerWeapon::LoadMaterial(parts.front().Materials.front());
    return material ? material->colour : kGunMetal;
}

void Model(GameObject& root, Loot::Type weapon) {
    const Configuration* config = Configuration::Data();
    const auto preset =
        config ? config->GetStoreWeapon(weapon) : Configuration::StoreWeaponPreset{};
    // The category's number is used as the shape's index, so both enums must keep the same order;
    // a number outside the shapes becomes a rifle.
    const int category = static_cast<int>(config ? preset.Type : Category::Rifle);
    const auto shape = category >= 0 && category < kit::kWeaponShapeCount
                           ? static_cast<kit::WeaponShape>(category)
                           : kit::WeaponShape::Rifle;
    const engine::Vec4 skin = SkinColour(preset);
    kit::BuildWeaponModel(root, shape, skin, kStandScale);
    // The gun-metal parts read as black under the stand's sky: lit up, the body in the skin's
    // tint. Material colours may pass 1, where a renderer's tint may not.
    for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const bool body = renderer->GetGameObject().Name() == "Body";
        const engine::Vec4 tint =
            body ? glm::mix(engine::Vec4(1.f), skin, 0.5f) : engine::Vec4(1.f);
        engine::MeshRenderer::MaterialList materials;
        for (const auto& material : renderer->Materials()) {
            // Lifted on a copy, since the original may be shared and would be brightened for its
            // other users too.
            auto bright =
                std::make_shared<engine::Material>(material ? *material : engine::Material{});
            // With a skin red of 0.25 the body's tint is 0.625, so a material red of 0.5 becomes
            // 0.5 * 2.4 * 0.625 = 0.75. Alpha is not lifted.
            bright->colour = {bright->colour.x * kLift * tint.x, bright->colour.y * kLift * tint.y,
                              bright->colour.z * kLift * tint.z, bright->colour.w};
            materials.push_back(std::move(bright));
        }
        renderer->SetMaterials(std::move(materials));
    }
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
