// Frame time of a match-sized scene at 1280 x 720: a tiled ground, 100 boxes, 20 billboards with
// labels, about 200 particles and a HUD of 60 widgets (half of them outlined texts), drawn and
// presented in a real window (run it under xvfb-run on llvmpipe). Reports the median and
// 99th-percentile frame and the draw calls per frame, for each quality preset (0 Low,
// 1 Medium, 2 High): wall time, and the CPU time of the whole process (llvmpipe's drawing
// threads included), which a loaded machine disturbs less.
// NEXTBOTS_RENDER_SCREENSHOT=<file.png> saves one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/GL.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GraphicsSettings.h"

namespace engine {
namespace {

// This clock adds up the time of all threads in the process, so a frame's CPU time can exceed its
// wall time. Only differences between two readings are used.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The median and the 99th percentile of a series, as counters named after `what`.
void Percentiles(benchmark::State& state, const char* what, std::vector<double> series) {
    // The series must not be empty. With 600 frames the median is index 300 and the 99th
    // percentile index 594, so six samples lie at or above it.
    std::sort(series.begin(), series.end());
    state.counters[std::string(what) + "median_ms"] = series[series.size() / 2];
    state.counters[std::string(what) + "p99_ms"] =
        series[std::min(series.size() - 1, series.size() * 99 / 100)];
}

// A round face on a transparent square: a nextbot's picture.
std::shared_ptr<Texture> Face(Vec3 skin) {
    constexpr int kSize = 64;
    // The buffer starts as zeros, so pixels skipped by the circle test below stay fully
    // transparent.
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Maps pixel centres to the range -1 to 1: column 0 becomes -0.984 and column 63
            // becomes 0.984, which keeps the face symmetrical.
            const Vec2 p = (Vec2(x, y) + 0.5f) / float(kSize) * 2.f - 1.f;
            if (glm::length(p) > 0.95f) continue;
            // The eyes have a negative y and the mouth a positive one, so the first row of the
            // buffer is the top of the picture.
            const bool eye = glm::length(p - Vec2(-0.35f, -0.3f)) < 0.15f ||
                             glm::length(p - Vec2(0.35f, -0.3f)) < 0.15f;
            const bool mouth = p.y > 0.35f && p.y < 0.5f && std::abs(p.x) < 0.5f;
            const Vec3 c = eye || mouth ? Vec3(0.05f) : skin;
            std::uint8_t* px = &rgba[(y * kSize + x) * 4];
            // Channels are expected between 0 and 1 and are cut down, not rounded: 0.95 becomes
            // 242.
            px[0] = std::uint8_t(c.r * 255);
            px[1] = std::uint8_t(c.g * 255);
            px[2] = std::uint8_t(c.b * 255);
            px[3] = 255;
        }
    return Texture::FromPixels(kSize, kSize, std::move(rgba));
}

// The material is shared and const, so many renderers can hold the same one and be batched
// together; a change would reach all of them.
std::shared_ptr<const Material> Paint(Vec4 colour, bool lit = true) {
    return std::make_shared<Material>(Material{colour, nullptr, lit});
}

void BuildWorld(Scene& scene, Renderer& renderer) {
    RenderSettings& settings = renderer.Settings();
    settings.fogMode = FogMode::Linear;
    settings.fogStart = 25.f;
    settings.fogEnd = 90.f;
    // With fog in the colour of the sky, far objects fade into the background. Linear fog is half
    // way at 57.5 m, between 25 and 90.
    settings.fogColour = settings.skyColour;

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform().SetPosition({0.f, 9.f, -22.f});
    // LookAt turns the camera from where it stands, so the position has to be set first.
    cameraObject->GetTransform().LookAt({0.f, 0.f, 8.f});
    GameObject* sun = scene.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform().SetEulerAngles({50.f, -30.f, 0.f});

    // The ground in 5 m tiles, as the maps' meshes are cut into cells: one batch.
    const auto grass = Paint({0.35f, 0.55f, 0.3f, 1.f});
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) {
            GameObject* ground = scene.CreateObject("Ground");
            ground->AddComponent<MeshRenderer>(Mesh::Plane(), grass);
            // The 16 x 16 tiles have centres from -37.5 to 37.5, so the ground covers -40 to 40 m
            // on both axes.
            ground->GetTransform().SetPosition({x * 5.f - 37.5f, 0.f, z * 5.f - 37.5f});
            ground->GetTransform().SetLocalScale({5.f, 1.f, 5.f});
        }

    const std::vector<std::shared_ptr<const Material>> paints{
        Paint({0.8f, 0.3f, 0.2f, 1.f}), Paint({0.9f, 0.8f, 0.4f, 1.f}),
        Paint({0.4f, 0.5f, 0.8f, 1.f}), Paint({0.7f, 0.7f, 0.7f, 1.f})};
    // The boxes depend on the state of Random. Both benchmarks seed it with the same number before
    // calling BuildWorld, so they draw the same layout.
    for (int i = 0; i < 100; ++i) {
        GameObject* box = scene.CreateObject("Box");
        box->AddComponent<MeshRenderer>(Mesh::Box(), paints[i % paints.size()]);
        // The height is drawn first because two places need it: half of it lifts the box onto the
        // ground, and the whole is its scale.
        const float h = Random::Range(0.5f, 3.f);
        box->GetTransform().SetPosition(
            {Random::Range(-30.f, 30.f), h * 0.5f, Random::Range(-5.f, 50.f)});
        box->GetTransform().SetLocalScale({Random::Range(0.5f, 3.f), h, Random::Range(0.5f, 3.f)});
        box->GetTransform().SetEulerAngles({0.f, Random::Range(0.f, 90.f), 0.f});
    }

    const std::vector<std::shared_ptr<Texture>> faces{
        Face({0.95f, 0.8f, 0.6f}), Face({0.6f, 0.9f, 0.6f}), Face({0.9f, 0.5f, 0.9f}),
        Face({0.6f, 0.8f, 1.f})};
    for (int i = 0; i < 20; ++i) {
        GameObject* bot = scene.CreateObject("Nextbot");
        // The bots stand 2 m apart from x = -19 to 19, in three rows at z = 4, 10 and 16.
        bot->GetTransform().SetPosition({-19.f + i * 2.f, 1.5f, 4.f + (i % 3) * 6.f});
        auto* sprite = bot->AddComponent<SpriteRenderer>(faces[i % faces.size()]);
        sprite->SetSize({2.4f, 2.4f});
        GameObject* label = scene.CreateObject("Label", bot);
        label->GetTransform().SetLocalPosition({0.f, 1.6f, 0.f});
        // Every fifth label has Chinese characters, so the text path also handles glyphs outside
        // the Latin set.
        label->AddComponent<TextLabel>(
            i % 5 == 0 ? "猎人 " + std::to_string(i) : "Bot " + std::to_string(i),
            Vec4(Random::Range(0.5f, 1.f), Random::Range(0.5f, 1.f), 0.3f, 1.f));
        GameObject* feet = scene.CreateObject("Shadow", bot);
        // The bot's origin is 1.5 m up, so this offset puts the shadow back at ground level.
        feet->GetTransform().SetLocalPosition({0.f, -1.5f, 0.f});
        feet->AddComponent<BlobShadow>()->SetRadius(0.9f);
    }

    ParticleSystem::Settings flames;
    flames.looping = true;
    // The rate times the mean lifetime gives the steady count: 100 per second for about 0.5 s is
    // roughly 50 particles. The confetti below comes to about 100, from 40 per second for 2.5 s.
    flames.emissionRate = 100.f;
    flames.lifetime = {0.4f, 0.6f};
    flames.speed = {2.f, 4.f};
    flames.startColour = {1.f, 0.7f, 0.2f, 1.f};
    flames.endColour = {1.f, 0.1f, 0.f, 0.f};
    flames.startSize = 0.5f;
    flames.endSize = 0.1f;
    flames.blend = ParticleBlend::Additive;
    ParticleSystem::Settings confetti;
    confetti.looping = true;
    confetti.emissionRate = 40.f;
    confetti.lifetime = {2.f, 3.f};
    confetti.speed = {3.f, 6.f};
    confetti.gravity = 0.3f;
    confetti.coneAngle = 35.f;
    confetti.startSize = confetti.endSize = 0.25f;
    confetti.palette = {
        {1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.3f, 1}, {0.3f, 0.5f, 1, 1}, {1, 1, 0.2f, 1}};
    confetti.endColour = Vec4(1.f);
    // Inside this loop `settings` means the particle settings and hides the render settings of the
    // same name above.
    for (const auto& [settings, at] :
         {std::pair{flames, Vec3(-6.f, 0.5f, 6.f)}, std::pair{confetti, Vec3(6.f, 0.5f, 6.f)}}) {
        GameObject* effect = scene.CreateObject("Effect");
        effect->GetTransform().SetPosition(at);
        // A quarter turn about x makes the effect's forward axis vertical.
        effect->GetTransform().SetEulerAngles({-90.f, 0.f, 0.f});
        effect->AddComponent<ParticleSystem>(settings);
    }
}

void BuildHud(Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    for (int i = 0; i < 60; ++i) {
        GameObject* widget = scene.CreateObject("Widget", canvas);
        auto* rect = widget->AddComponent<RectTransform>();
        rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        // Twelve columns and five rows. Steps of 150 and 120 against a size of 130 x 90 leave gaps
        // of 20 and 30, so widgets don't overlap.
        rect->SetAnchoredPosition({60.f + (i % 12) * 150.f, 80.f + (i / 12) * 120.f});
        rect->SetSizeDelta({130.f, 90.f});
        // Even widgets are half-transparent panels and odd ones texts, 30 of each, alternating in
        // creation order.
        if (i % 2 == 0) {
            widget->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.5f});
        } else {
            auto* text = widget->AddComponent<Text>("Score " + std::to_string(i));
            text->SetFontSize(28.f);
            // Outlined, as the game's captions over the world are.
            text->SetOutline({{0.035f, 0.04f, 0.07f, 1.f}, 1.5f, Vec2(0.f)});
        }
    }
}

void BM_MatchFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Time::Reset();
    Random::Seed(3);
    auto window = Window::Open("render bench", 1280, 720);
    // Without a window there is no GL context to draw with, so the run is marked as failed and
    // left before the timed loop.
    if (!window) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    // Declared after the window so that it is destroyed before it, while the GL context still
    // exists.
    Scene scene;
    auto& renderer = scene.AddSystem<Renderer>(scene, RenderBackend::OpenGL);
    renderer.SetViewportSize(window->Width(), window->Height());
    const auto quality = static_cast<GraphicsSettings::Quality>(state.range(1));
    renderer.SetQuality(GraphicsSettings::RenderQualityOf(quality));
    state.SetLabel(std::string(GraphicsSettings::NameOf(quality)));
    const bool hud = state.range(0) != 0;
    if (hud) {
        // The UI system is added only for the HUD runs, so the difference to the others includes
        // its whole per-frame cost.
        scene.AddSystem<UiSystem>(scene, true);
        BuildHud(scene);
    }
    BuildWorld(scene, renderer);
    for (int i = 0; i < 120; ++i) {  // particles reach their steady count
        scene.Frame(1.f / 60.f);
        window->SwapBuffers();
    }
    // Only HUD runs save a picture, and the three quality presets write to the same path.
    if (const char* path = std::getenv("NEXTBOTS_RENDER_SCREENSHOT"); path && hud)
        Screenshot::WritePng(path, window->Width(), window->Height(), renderer.ReadPixels());

    std::vector<double> frames, cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuMilliseconds();
        window->PollEvents();
        scene.Frame(1.f / 60.f);
        window->SwapBuffers();
        // Waits until the GL commands are done. Without it drawing could still be running when the
        // clocks are read, and its time would fall into the next sample.
        glFinish();
        cpu.push_back(ProcessCpuMilliseconds() - cpuStart);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    Percentiles(state, "", std::move(frames));
    Percentiles(state, "cpu_", std::move(cpu));
    // The statistics are read after the loop, so they describe the last frame and not an average.
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["quads"] = renderer.Stats().quads;
}
// The product gives six runs. The first argument is range(0), the HUD switch, and the second
// range(1), the quality; the names must keep that order.
BENCHMARK(BM_MatchFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"hud", "quality"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The headless cost of the same world: gathering and batching without a GPU.
void BM_NullRendererFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Time::Reset();
    Random::Seed(3);
    Scene scene;
    // This backend needs no window. There is no HUD, no quality call and no warm-up here, so
    // particles are still building up during the first timed frames.
    auto& renderer = scene.AddSystem<Renderer>(scene, RenderBackend::Null);
    BuildWorld(scene, renderer);
    for (auto _ : state) scene.Frame(1.f / 60.f);
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
}
BENCHMARK(BM_NullRendererFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
