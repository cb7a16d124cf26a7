/*
 * Repaints a weapon model from skin data. SetSkin copies each renderer's material list, replaces
 * the slots for which LoadMaterial returns a material, and hands the list back. LoadMaterial keeps
 * one cache for the whole program, so ParseMaterial runs at most once per reference and renderers
 * naming the same reference share one constant material.
 */
#include "game/match/PlayerWeapon.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/tools/Assets.h"

namespace {

std::shared_ptr<const engine::Material> ParseMaterial(const MaterialRef& reference,
                                                      const std::string& text) {
    // With exceptions turned off, broken text yields a discarded value. That is not an object, so
    // it ends in the error branch below instead of throwing.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const auto colour = json.is_object() ? json.find("Color") : json.end();
    if (!json.is_object() || colour == json.end() || !colour->is_array() || colour->size() != 4) {
        engine::Log::Error("material ", reference,
                           ".json: needs an object with a four-number \"Color\"");
        return nullptr;
    }
    auto material = std::make_shared<engine::Material>();
    // A channel that is not a number becomes 1: [0.5, "x", 0, 1] gives 0.5, 1, 0, 1.
    for (int i = 0; i < 4; ++i)
        material->colour[i] = (*colour)[i].is_number() ? (*colour)[i].get<float>() : 1.f;
    material->lit = json.value("Lit", true);
    if (const std::string picture = json.value("Texture", std::string()); !picture.empty())
        material->texture = Assets::Picture(picture);
    return material;
}

}  // namespace

std::shared_ptr<const engine::Material> PlayerWeapon::LoadMaterial(const MaterialRef& reference) {
    static std::map<MaterialRef, std::shared_ptr<const engine::Material>> cache;
    if (const auto found = cache.find(reference); found != cache.end()) return found->second;
    const auto text = engine::Resources::LoadText(reference);
    // A missing file is reported by the resources.
    auto material = text ? ParseMaterial(reference, *text) : nullptr;
    // Null results are cached too, so a missing or broken file is reported once and not tried
    // again while the program runs.
    cache.emplace(reference, material);
    return material;
}

void PlayerWeapon::SetSkin(const WeaponSkin::SkinPreset& skin) {
    for (std::size_t i = 0; i < _skinRenderers.Renderers.size(); ++i) {
        engine::MeshRenderer* renderer = _skinRenderers.Renderers[i].Get();
        if (!renderer) continue;
        engine::MeshRenderer::MaterialList materials = renderer->Materials();
        for (std::size_t j = 0; j < materials.size(); ++j) {
            // The part index is tested before it is used to reach the materials. A renderer with
            // two slots and a part with one material repaints slot 0, then logs slot 1 and leaves
            // it alone.
            const bool given = i < skin.Parts.size() && j < skin.Parts[i].Materials.size();
            if (!given) {
                engine::Log::Error("weapon skin on ", GetGameObject().Path(),
                                   ": no material for renderer ", i, " slot ", j);
                continue;
            }
            if (auto material = LoadMaterial(skin.Parts[i].Materials[j]))
                materials[j] = std::move(material);
        }
        renderer->SetMaterials(std::move(materials));
    }
}
