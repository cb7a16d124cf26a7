// The UI's per-frame costs: routing three fingers through a menu with a long list (layout
// rebuild, hit testing), building the ImGui draw list of that menu (rows scrolled out of
// view are skipped), and baking the font atlas with Chinese texts (the hitch when new
// characters appear).
#include <benchmark/benchmark.h>

#include <string>

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Anchors and pivot all sit at zero, so `min` is a plain offset from the parent's zero corner and
// `size` is the full size, with nothing stretched by the parent.
RectTransform* Rect(Scene& scene, const std::string& name, GameObject* parent, Vec2 min,
                    Vec2 size) {
    auto* rect = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchors(Vec2(0.f), Vec2(0.f));
    rect->SetPivot(Vec2(0.f));
    rect->SetAnchoredPosition(min);
    rect->SetSizeDelta(size);
    return rect;
}

// A rating list of `rows` rows (image, button, two texts each) and two touch areas.
void BuildMenu(Scene& scene, int rows) {
    // Creates five fixed objects (canvas, two areas, list, content) and three per row, so 50 rows
    // make 155 objects and 200 rows make 605.
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (float x : {0.f, 1200.f})
        Rect(scene, "area", canvas, {x, 0.f}, {700.f, 500.f})
            ->GetGameObject()
            .AddComponent<EventTrigger>();
    GameObject* view =
        &Rect(scene, "list", canvas, {700.f, 100.f}, {500.f, 900.f})->GetGameObject();
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollView>();
    auto* content = scene.CreateObject("content", view)->AddComponent<RectTransform>();
    // The content is anchored along the whole top edge of the list, so a zero size delta means
    // exactly the list's width. Its height is left to the layout group, which fits it to the rows.
    content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content->SetPivot({0.f, 1.f});
    content->SetSizeDelta(Vec2(0.f));
    auto* layout = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout->SetFitToContent(true);
    layout->SetExpandChildren(true);
    scroll->SetContent(content);
    for (int i = 0; i < rows; ++i) {
        // Every row is given the same zero position, since the layout group stacks them. The name
        // (x 10 to 310) and the score (x 320 to 490) are placed by hand inside the row's 500
        // units.
        GameObject* row = &Rect(scene, "row", &content->GetGameObject(), Vec2(0.f), {500.f, 90.f})
                               ->GetGameObject();
        row->AddComponent<Image>();
        row->AddComponent<Button>();
        Rect(scene, "name", row, {10.f, 0.f}, {300.f, 90.f})
            ->GetGameObject()
            .AddComponent<Text>("英雄 " + std::to_string(i));
        Rect(scene, "score", row, {320.f, 0.f}, {170.f, 90.f})
            ->GetGameObject()
            .AddComponent<Text>(std::to_string(i * 37));
    }
}

void BM_UiFrameWithThreeFingers(benchmark::State& state) {
    // The benchmark library may call this function several times while it settles on an iteration
    // count. Time and input are reached through static calls, so both are reset before each run to
    // drop pointers still held down from the last one.
    Log::SetQuiet(true);
    Time::Reset();
    Input::Reset();
    Scene scene;
    scene.AddSystem<InputSystem>();
    scene.AddSystem<UiSystem>(scene);
    BuildMenu(scene, static_cast<int>(state.range(0)));
    // The x values 100 and 1500 fall within the two touch areas (0 to 700 and 1200 to 1900) and
    // 900 within the list (700 to 1200), so each finger is meant for a different target.
    const Vec2 fingers[] = {{100.f, 900.f}, {1500.f, 900.f}, {900.f, 500.f}};
    for (int id = 0; id < 3; ++id) Input::PointerDown(id, fingers[id]);
    float wiggle = 1.f;
    for (auto _ : state) {
        // The sign flips each frame, so the first finger alternates between x 99 and 101 and each
        // frame has real movement to route. The third finger stays down without moving.
        wiggle = -wiggle;
        for (int id = 0; id < 2; ++id) Input::PointerMove(id, fingers[id] + Vec2(wiggle, 0.f));
        scene.Frame(1.f / 60.f);
    }
    state.SetLabel(std::to_string(scene.ObjectCount()) + " objects");
}
BENCHMARK(BM_UiFrameWithThreeFingers)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The in-match HUD's routing beside a large 3D scene: the UI walks only its canvases.
void BM_HudRoutingBesideManyObjects(benchmark::State& state) {
    Log::SetQuiet(true);
    Input::Reset();
    Scene scene;
    auto& ui = scene.AddSystem<UiSystem>(scene);
    // The props carry no UI. Comparing 0 with 5000 of them shows whether the cost of routing grows
    // with the rest of the scene.
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("prop");
    BuildMenu(scene, 5);
    Input::PointerDown(0, {100.f, 900.f});
    Input::BeginFrame();
    float wiggle = 1.f;
    for (auto _ : state) {
        wiggle = -wiggle;
        Input::PointerMove(0, Vec2(100.f + wiggle, 900.f));
        // This scene has no InputSystem and scene.Frame is not called, so the loop starts each
        // input frame itself. Calling ui.Input() directly keeps layout and the other systems' work
        // out of the measurement.
        Input::BeginFrame();
        ui.Input();
    }
}
BENCHMARK(BM_HudRoutingBesideManyObjects)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_DrawListOfAMenu(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene;
    auto& ui = scene.AddSystem<UiSystem>(scene);
    BuildMenu(scene, static_cast<int>(state.range(0)));
    // No scene frame runs in this benchmark, so the layout is computed once here, and the loop
    // then measures drawing alone.
    ui.RebuildLayouts();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No ImGui backend is running, so the atlas, display size and time step that one would supply
    // are set by hand before the first NewFrame.
    Fonts::Build(*io.Fonts);
    io.DisplaySize = ImVec2(1280.f, 720.f);
    io.DeltaTime = 1.f / 60.f;
    for (auto _ : state) {
        ImGui::NewFrame();
        ui.DrawWidgets(*ImGui::GetBackgroundDrawList());
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
    // Each run creates its own context, so it must be destroyed before the function is called
    // again.
    ImGui::DestroyContext();
}
BENCHMARK(BM_DrawListOfAMenu)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FontAtlasWithChineseTexts(benchmark::State& state) {
    // The characters are registered once, outside the loop. Each iteration then bakes into a new,
    // empty atlas, so nothing carries over from the one before.
    Fonts::AddText(
        "游戏结束 找到并击败地图上的所有英雄. 胜利 失败 商店 任务 排行榜 设置 声音 振动 灵敏度");
    for (auto _ : state) {
        ImFontAtlas atlas;
        Fonts::Build(atlas);
        state.counters["atlas_px"] = static_cast<double>(atlas.TexWidth) * atlas.TexHeight;
    }
}
BENCHMARK(BM_FontAtlasWithChineseTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
