#pragma once
// On a first-person weapon model: paints its renderers with a weapon skin. Renderer i takes
// the skin's part i, slot j its material j; a renderer keeps its number of slots.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Configuration.h"

namespace engine {
class MeshRenderer;
struct Material;
}  // namespace engine

class PlayerWeapon : public engine::Component {
public:
    struct SkinRendererPresets {
        std::vector<engine::Ref<engine::MeshRenderer>> Renderers;
    };

    PlayerWeapon() = default;
    explicit PlayerWeapon(SkinRendererPresets renderers) : _skinRenderers(std::move(renderers)) {}

    // A missing part, slot or material file is logged and that slot keeps what it had.
    void SetSkin(const WeaponSkin::SkinPreset& skin);

    // The flat material "<content>/<reference>.json" (Color, Lit, Texture), read once; null
    // (logged) when it is missing or broken.
    static std::shared_ptr<const engine::Material> LoadMaterial(const MaterialRef& reference);

private:
    SkinRendererPresets _skinRenderers;
};
