/*
 * Registers a store template for each loot type whose name starts with "Weapon_", and builds its
 * model from a few boxes. Register binds the weapon into a callback; when that runs with a root
 * object, Model finds the weapon's store category, Pieces gives the boxes for it, and each box
 * becomes a child of the root.
 */
#include "game/ui/StoreModels.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/data/Configuration.h"
#include "game/match/TemplateParts.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using Category = Configuration::StoreWeaponType;

namespace {

// One box of a model: `position` is its offset from the root and `size` its extent per axis, used
// as the local scale.
struct Piece {
    Vec3 position;
    Vec3 size;
};

// Barrel along +Z, grip down; sizes in metres.
std::vector<Piece> Pieces(Category category) {
    switch (category) {
        case Category::Pistol: return {{{0, 0.05f, 0.05f}, {0.05f, 0.07f, 0.22f}}, {{0, -0.05f, -0.02f}, {0.045f, 0.14f, 0.06f}}};
        case Category::SMG: return {{{0, 0.05f, 0.1f}, {0.06f, 0.09f, 0.4f}}, {{0, -0.06f, 0.f}, {0.05f, 0.14f, 0.06f}}, {{0, -0.08f, 0.14f}, {0.04f, 0.18f, 0.05f}}};
        case Category::Shotgun: return {{{0, 0.05f, 0.25f}, {0.07f, 0.07f, 0.8f}}, {{0, 0.f, -0.3f}, {0.06f, 0.12f, 0.35f}}, {{0, 0.f, 0.25f}, {0.08f, 0.05f, 0.2f}}};
        case Category::Sniper: return {{{0, 0.05f, 0.35f}, {0.05f, 0.06f, 1.1f}}, {{0, 0.13f, 0.1f}, {0.05f, 0.05f, 0.3f}}, {{0, 0.f, -0.35f}, {0.06f, 0.12f, 0.35f}}};
        case Category::Launcher: return {{{0, 0.07f, 0.15f}, {0.16f, 0.16f, 0.9f}}, {{0, -0.08f, 0.f}, {0.05f, 0.15f, 0.07f}}};
        // Rifle has no case of its own and lands here with any category not listed, so the result
        // is never empty.
        default: return {{{0, 0.05f, 0.2f}, {0.06f, 0.08f, 0.75f}}, {{0, -0.06f, 0.02f}, {0.05f, 0.14f, 0.06f}}, {{0, 0.f, -0.3f}, {0.06f, 0.12f, 0.3f}}};
    }
}

void Model(GameObject& root, Loot::Type weapon) {
    const Configuration* config = Configuration::Data();
    // Without configuration data the weapon still gets a model, the rifle's.
    const Category category = config ? config->GetStoreWeapon(weapon).Type : Category::Rifle;
    // Mesh and paint are fetched once per model and shared by its parts.
    const auto box = engine::Mesh::Box();
    const auto steel = TemplateParts::Paint({0.25f, 0.26f, 0.3f, 1.f});
    for (const Piece& piece : Pieces(category)) {
        GameObject* part = root.GetScene().CreateObject("Part", &root);
        // Offset and size take the same factor, so the parts keep their fit: the pistol's barrel,
        // 0.22 long at z 0.05, becomes 0.88 long at z 0.2.
        part->GetTransform().SetLocalPosition(piece.position * 4.f);  // shown large on the store's stand
        part->GetTransform().SetLocalScale(piece.size * 4.f);
        part->AddComponent<engine::MeshRenderer>(box, steel);
    }
}

}  // namespace

void StoreModels::Register() {
    for (const auto& [type, name] : EnumNames<Loot::Type>::kValues) {
        if (!std::string_view(name).starts_with("Weapon_")) continue;
        // A copy for the callback to capture by value, so each template keeps its own weapon once
        // the loop has moved on.
        const Loot::Type weapon = type;
        // The key keeps the whole enum name, "Weapon_" included.
        engine::Resources::RegisterTemplate("Prefabs/Store/" + std::string(name),
                                            [weapon](GameObject& root) { Model(root, weapon); });
    }
}
