/*
 * Shows what the renderer did and with which settings, and lets a tester change the quality preset
 * and the frame cap. The "render" section gathers its parts from the renderer, the scene and
 * GraphicsSettings each time it is called. The two graphics commands share one path: check the
 * text, store the value in GraphicsSettings, then call Apply so that the scene's Settings object
 * takes it up. `render.pixels` only asks for a count, which a later dump shows.
 */
#include "app/commands/RenderCommands.h"

#include "engine/render/ParticleSystem.h"
#include "game/data/GraphicsSettings.h"
#include "game/ui/Settings.h"

namespace {

const char* BackendName(engine::RenderBackend backend) {
    // There is no default case, so a compiler that checks enum switches can point here when a
    // backend is added. None leaves the switch and shares the final return with values outside the
    // enum.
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

using GraphicsSettings::Quality;

// Mixes two sources: the preset and the frame cap are what GraphicsSettings holds, the rest is the
// quality the renderer reports. Comparing them shows whether a chosen preset has reached the
// renderer.
nlohmann::json DescribeQuality(const engine::RenderQuality& quality) {
    return {{"preset", GraphicsSettings::NameOf(GraphicsSettings::GetQuality())},
            {"frameCap", GraphicsSettings::FrameCap()},
            {"renderScale", quality.renderScale},
            {"drawDistance", quality.drawDistance},
            {"particleStride", quality.particleStride},
            {"shadowMapSize", quality.shadowMapSize},
            {"trilinear", quality.trilinear}};
}

nlohmann::json DescribeTally(const engine::FrameTally& tally) {
    // Starts as an object keyed by pass name, so a tally without passes dumps as an empty object
    // and not as null.
    nlohmann::json passes = nlohmann::json::object();
    for (const auto& [name, counts] : tally.passes)
        passes[name] = {
            {"draws", counts.draws}, {"rasterised", counts.rasterised}, {"passed", counts.passed}};
    return {{"viewPixels", tally.viewPixels}, {"passes", passes}};
}

// Runs after the caller has stored the new value. Without a Settings object the command reports
// failure, but the value stays set in GraphicsSettings.
bool Apply(std::string& out) {
    Settings* settings = Settings::Instance();
    if (!settings) return out = "no settings in the scene", false;
    settings->UpdateSettings();
    return true;
}

}  // namespace

void RegisterRenderCommands(engine::Console& console, engine::Scene& scene,
                            engine::Renderer& renderer) {
    // The scene and the renderer are captured by reference, so both must outlive the console's use
    // of this section. The same holds for the renderer in `render.pixels`.
    console.AddDumpSection("render", [&scene, &renderer] {
        const engine::RenderStats& stats = renderer.Stats();
        const engine::Vec4 filter = renderer.Settings().colourFilter;
        const engine::FramePace pace = renderer.Pace();
        return nlohmann::json{
            {"backend", BackendName(renderer.Backend())},
            {"frameMs", {{"median", pace.medianMs}, {"p99", pace.p99Ms}, {"frames", pace.frames}}},
            {"drawCalls", stats.drawCalls},
            {"cameras", stats.cameras},
            {"meshInstances", stats.meshInstances},
            {"quads", stats.quads},
            {"colourFilter", {filter.r, filter.g, filter.b, filter.a}},
            {"particleEffects", DescribeParticles(scene)},
            {"quality", DescribeQuality(renderer.Quality())},
            {"pixels", DescribeTally(renderer.LastTally())}};
    });
    console.Register({"render.pixels", "",
                      "count the next frame's pixels by pass: rasterised, and passing the depth "
                      "test (dump's render.pixels)",
                      0, 0, [&renderer](const engine::Console::Args&, std::string&) {
                          // Nothing is counted yet when the command returns; a frame must be drawn
                          // before the dump has the new figures.
                          renderer.TallyNextFrame();
                          return true;
                      }});
    console.Register({"graphics.quality", "Low|Medium|High",
                      "the quality preset, saved and applied (also in the settings window)", 1, 1,
                      [](const engine::Console::Args& a, std::string& out) {
                          // The preset's own name is compared with the argument, case included:
                          // "High" matches and "high" falls through to the error.
                          for (auto q : {Quality::Low, Quality::Medium, Quality::High})
                              if (GraphicsSettings::NameOf(q) == a[0]) {
                                  GraphicsSettings::SetQuality(q);
                                  return Apply(out);
                              }
                          return out = a[0] + " is not Low, Medium or High", false;
                      }});
    console.Register({"graphics.cap", "30|60",
                      "the frame cap, saved and applied (also in the settings window)", 1, 1,
                      [](const engine::Console::Args& a, std::string& out) {
                          // Only these two exact texts pass, so std::stoi below cannot throw, and
                          // a form such as "060" is refused.
                          if (a[0] != "30" && a[0] != "60")
                              return out = a[0] + " is not 30 or 60", false;
                          GraphicsSettings::SetFrameCap(std::stoi(a[0]));
                          return Apply(out);
                      }});
}
