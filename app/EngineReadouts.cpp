/*
 * Fills the Engine page of the debug panel with callbacks that read the engine's state when they
 * are called. Two of them hold the scene by reference, so it must outlive their use.
 */
#include "app/EngineReadouts.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DebugPanel.h"
#include "game/data/Saves.h"

namespace {
// The format must suit a double, such as %.0f. Text past 31 characters is cut.
std::string Number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace

void AddEngineReadouts(engine::Scene& scene) {
    using engine::DebugPanel;
    using engine::Time;
    DebugPanel::AddReadout("Engine", "Frames per second", [] {
        // A frame time of 0 shows 0 instead of dividing by it; 0.02 s shows 50.
        return Number("%.0f",
                      Time::UnscaledDeltaTime() > 0.f ? 1.0 / Time::UnscaledDeltaTime() : 0.0);
    });
    DebugPanel::AddReadout("Engine", "Game time", [] { return Number("%.1f s", Time::Now()); });
    DebugPanel::AddReadout("Engine", "Objects",
                           [&scene] { return Number("%.0f", scene.ObjectCount()); });
    DebugPanel::AddReadout("Engine", "Draw calls", [&scene] {
        // Looked up on each call, so a scene without a renderer shows 0.
        const auto* renderer = scene.GetSystem<engine::Renderer>();
        return Number("%.0f", renderer ? renderer->Stats().drawCalls : 0);
    });
    DebugPanel::AddNumber(
        "Engine", "Time scale", [] { return Time::TimeScale(); },
        [](float scale) { Time::SetTimeScale(scale); }, 0.f, 4.f);
    DebugPanel::AddButton("Engine", "Save now", [] { Saves::Save(); });
}
