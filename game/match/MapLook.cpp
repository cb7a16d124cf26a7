#include "game/match/MapLook.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

void MapLook::OnEnable() {
    if (auto* renderer = GetScene().GetSystem<engine::Renderer>()) {
        const engine::Vec4 filter = renderer->Settings().colourFilter;  // the screen effects' own
        renderer->Settings() = Settings;
        renderer->Settings().colourFilter = filter;
    }
}

void MapLook::OnDisable() {
    if (auto* renderer = GetScene().GetSystem<engine::Renderer>()) {
        const engine::Vec4 filter = renderer->Settings().colourFilter;
        renderer->Settings() = engine::RenderSettings{};
        renderer->Settings().colourFilter = filter;
    }
}
