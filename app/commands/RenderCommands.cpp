#include "app/commands/RenderCommands.h"

#include "engine/render/ParticleSystem.h"

namespace {

const char* BackendName(engine::RenderBackend backend) {
    switch (backend) {
        case engine::RenderBackend::OpenGL:
            return "OpenGL";
        case engine::RenderBackend::Null:
            return "Null";
        case engine::RenderBackend::None:
            break;
    }
    return "None";
}

nlohmann::json DescribeParticles(const engine::Scene& scene) {
    nlohmann::json effects = nlohmann::json::array();
    for (const engine::ParticleSystem* effect : scene.FindObjectsOfType<engine::ParticleSystem>())
        effects.push_back({{"path", effect->GetGameObject().Path()},
                           {"playing", effect->IsPlaying()},
                           {"particles", effect->ParticleCount()}});
    return effects;
}

}  // namespace

void RegisterRenderCommands(engine::Console& console, engine::Scene& scene,
                            engine::Renderer& renderer) {
    console.AddDumpSection("render", [&scene, &renderer] {
        const engine::RenderStats& stats = renderer.Stats();
        const engine::Vec4 filter = renderer.Settings().colourFilter;
        return nlohmann::json{{"backend", BackendName(renderer.Backend())},
                              {"drawCalls", stats.drawCalls},
                              {"cameras", stats.cameras},
                              {"meshInstances", stats.meshInstances},
                              {"quads", stats.quads},
                              {"colourFilter", {filter.r, filter.g, filter.b, filter.a}},
                              {"particleEffects", DescribeParticles(scene)}};
    });
}
