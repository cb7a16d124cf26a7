/*
 * Keeps the renderer's settings in step with the highest-priority look that is on: enabling one
 * applies it unless a stronger one is on, and disabling one hands over to the strongest left.
 */
#include "game/match/MapLook.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace {

// The screen effects own the colour filter: a look never changes it.
void Apply(engine::Renderer& renderer, const engine::RenderSettings& settings) {
    const engine::Vec4 filter = renderer.Settings().colourFilter;
    renderer.Settings() = settings;
    renderer.Settings().colourFilter = filter;
}

}  // namespace

MapLook* MapLook::Strongest(const MapLook* leaving) const {
    MapLook* best = nullptr;
    for (MapLook* look : GetScene().FindObjectsOfType<MapLook>())
        if (look != leaving && look->IsActiveAndEnabled() &&
            (!best || look->Priority > best->Priority))
            best = look;
    return best;
}

void MapLook::OnEnable() {
    auto* renderer = GetScene().GetSystem<engine::Renderer>();
    const MapLook* strongest = Strongest(nullptr);
    // A tie goes to the look enabled last, and `<=` also covers the search finding this very look.
    if (renderer && (!strongest || strongest->Priority <= Priority)) Apply(*renderer, Settings);
}

void MapLook::OnDisable() {
    auto* renderer = GetScene().GetSystem<engine::Renderer>();
    if (!renderer) return;
    const MapLook* next = Strongest(this);
    // With no look left, the renderer returns to default settings.
    Apply(*renderer, next ? next->Settings : engine::RenderSettings{});
}
