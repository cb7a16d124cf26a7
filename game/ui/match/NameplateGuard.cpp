/*
 * Hides, a frame at a time, the world labels that would be drawn over HUD widgets. LateUpdate
 * first switches back on what it hid last time, then collects the HUD's screen rectangles,
 * projects each visible label's line to pixels and disables the ones that overlap. hidden_ holds
 * just the labels disabled here, so the restore does not turn on a label that was already off when
 * it was judged.
 */
#include "game/ui/match/NameplateGuard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"

using engine::UiRect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// A widget this share of the screen or larger is a backdrop, not a control.
constexpr float kBackdropShare = 0.3f;

// Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. The bytes C3 A9
// of an accented e count as one, so names outside ASCII are not measured too wide.
int CodePoints(const std::string& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The comparisons are strict: rectangles that merely share an edge do not overlap.
bool Overlaps(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

std::optional<UiRect> NameplateGuard::LineRect(const engine::Mat4& viewProjection, Vec2 screen,
                                               Vec3 point, float heightShare, int characters) {
    const Vec4 clip = viewProjection * Vec4(point, 1.f);
    // Rules out a division by zero below, and points behind the camera, which would land mirrored
    // on the screen.
    if (clip.w <= 1e-4f) return std::nullopt;
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Normalized y points up and screen y down, hence the flip. On a 1000 by 500 screen a centred
    // point lands at (500, 250); with a share of 0.04 and 10 characters the line is 20 tall and
    // reaches 60 to each side, from (440, 230) to (560, 250).
    const Vec2 foot{(ndc.x + 1.f) * 0.5f * screen.x, (1.f - ndc.y) * 0.5f * screen.y};
    const float height = heightShare * screen.y;
    const float halfWidth = 0.3f * height * static_cast<float>(std::max(characters, 1));
    return UiRect{{foot.x - halfWidth, foot.y - height}, {foot.x + halfWidth, foot.y}};
}

std::vector<UiRect> NameplateGuard::KeepOut(const engine::GameObject& hud) {
    const float screenArea =
        static_cast<float>(engine::Screen::Width()) * static_cast<float>(engine::Screen::Height());
    std::vector<UiRect> rects;
    for (const engine::Graphic* graphic : hud.GetComponentsInChildren<engine::Graphic>()) {
        const auto* rect = graphic->GetComponent<engine::RectTransform>();
        if (!rect || !graphic->Enabled() || graphic->Color().a < 0.05f) continue;
        const UiRect onScreen = rect->ScreenRect();
        const float area = onScreen.Width() * onScreen.Height();
        // A full-screen panel in the list would hide the names anywhere on it. At 1920 by 1080 the
        // limit is 622,080 square pixels, so a 200 by 200 button, 40,000, is kept.
        if (!onScreen.Empty() && area < kBackdropShare * screenArea) rects.push_back(onScreen);
    }
    return rects;
}

void NameplateGuard::ShowAgain() {
    for (const auto& label : hidden_)
        if (label) label->SetEnabled(true);
    hidden_.clear();
}

// The restore comes before the early returns, so no name stays hidden once the HUD closes. It must
// also precede the judging, because guard skips disabled labels.
void NameplateGuard::LateUpdate() {
    ShowAgain();  // each nameplate is judged afresh
    // Headless runs draw nothing, so no name can cover the HUD there.
    const auto* renderer = GetScene().GetSystem<engine::Renderer>();
    if (!renderer || renderer->Backend() == engine::RenderBackend::None) return;
    const Level* level = LoadedLevel();
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    const engine::GameObject* hud = GetGameObject().Find("HUD");
    if (!level || !camera || !hud || !hud->ActiveInHierarchy()) return;
    const std::vector<UiRect> keepOut = KeepOut(*hud);
    if (keepOut.empty()) return;
    const Vec2 screen(static_cast<float>(std::max(engine::Screen::Width(), 1)),
                      static_cast<float>(std::max(engine::Screen::Height(), 1)));
    const engine::Mat4 viewProjection =
        camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix();
    engine::ViewPoint view;
    view.position = camera->GetTransform().Position();
    view.rotation = camera->GetTransform().Rotation();
    view.viewProjection = viewProjection;
    view.tanHalfFov = std::tan(glm::radians(camera->FieldOfView()) * 0.5f);
    auto guard = [&](engine::TextLabel* label) {
        if (!label || !label->IsActiveAndEnabled()) return;
        // Faded out at its distance it is not drawn, so it cannot cover anything.
        const Vec3 own = label->GetTransform().Position();
        if (label->OpacityAt(glm::distance(own, view.position)) <= 0.f) return;
        const Vec3 point = label->PointFor(view);
        const float distance = std::max(glm::distance(point, view.position), 0.01f);
        // The picture spans 2 * distance * tanHalfFov world units at that distance. With a tangent
        // of 0.5, a label 0.4 tall at distance 10 takes 0.4 / 10, a share of 0.04.
        const float share =
            label->HeightAt(distance, view.tanHalfFov) / (2.f * distance * view.tanHalfFov);
        const auto line = LineRect(viewProjection, screen, point, share, CodePoints(label->Text()));
        if (!line || std::none_of(keepOut.begin(), keepOut.end(),
                                  [&](const UiRect& r) { return Overlaps(*line, r); }))
            return;
        label->SetEnabled(false);
        hidden_.emplace_back(label);
    };
    for (const auto& human : level->Humans)
        if (human) guard(human->NicknameLabel());
    for (const auto& nextbot : level->Nextbots)
        if (nextbot) guard(nextbot->NicknameLabel());
}
