/*
 * Projects a point above the nextbots that target the user and, when it falls outside the view,
 * stands a disc with an arrow just inside the screen's edge. LateUpdate picks the nextbots,
 * EdgePoint decides whether and where an arrow belongs, and Show dresses a marker from a pool that
 * MarkerAt grows on demand. Markers go by their order within the frame, not by nextbot, so the
 * same one may serve different nextbots from frame to frame. shown_ counts those in use, and the
 * markers past that count are switched off last.
 */
#include "game/ui/match/ChaserIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Saves.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kInset = 0.1f;
constexpr float kMarkerSize = 56.f;

// One arrow per eighth of a turn, counter-clockwise from pointing right.
const char* ArrowFor(Vec2 direction) {
    static const char* arrows[] = {"→", "↗", "↑", "↖", "←", "↙", "↓", "↘"};
    // The angle is in turns, -0.5 to 0.5. Adding 8 eighths keeps the value positive before the
    // modulo: straight down is -0.25, giving 6 and "↓"; left is 0.5, giving 12, then 4 and "←".
    const float turn = std::atan2(direction.y, direction.x) / 6.2831853f;
    const int eighth = static_cast<int>(std::lround(turn * 8.f + 8.f)) % 8;
    return arrows[eighth];
}

}  // namespace

std::optional<Vec2> ChaserIndicator::EdgePoint(const engine::Mat4& viewProjection, Vec3 point,
                                               float inset) {
    const engine::Vec4 clip = viewProjection * Vec4(point, 1.f);
    // With w at or below zero the point lies level with the camera or behind it, so it cannot be
    // in view and the division is skipped.
    if (clip.w > 1e-4f) {
        const Vec2 ndc = Vec2(clip) / clip.w;
        if (std::abs(ndc.x) <= 1.f && std::abs(ndc.y) <= 1.f) return std::nullopt;
    }
    // Before the division by depth the side is right even behind the camera, where dividing
    // would mirror it through the centre.
    Vec2 direction = Vec2(clip);
    // With no sideways offset there is no side to choose and the division below would be by zero,
    // so the arrow goes to the bottom edge.
    if (glm::length(direction) < 1e-5f) direction = {0.f, -1.f};  // straight behind
    const float reach = 1.f - inset;
    // Dividing by the larger component lands the point on the border of the square. With an inset
    // of 0.1, (0.5, 2) becomes (0.25, 1) and then (0.225, 0.9).
    return direction / std::max(std::abs(direction.x), std::abs(direction.y)) * reach;
}

ChaserIndicator::Marker& ChaserIndicator::MarkerAt(std::size_t index) {
    // The pool grows and does not shrink. The returned reference holds until the next growth,
    // which may move the vector's elements.
    while (markers_.size() <= index) {
        engine::GameObject* parent = GetGameObject().Find("HUD");
        engine::GameObject* object =
            GetScene().CreateObject("ChaserArrow", parent ? parent : &GetGameObject());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(Vec2(kMarkerSize));
        auto* disc = object->AddComponent<engine::Image>();
        disc->SetCornerRadius(kMarkerSize / 2.f);
        disc->SetRaycastTarget(false);
        engine::GameObject* label = GetScene().CreateObject("Arrow", object);
        label->AddComponent<engine::RectTransform>()->SetAnchors(Vec2(0.f), Vec2(1.f));
        label->GetComponent<engine::RectTransform>()->SetSizeDelta(Vec2(0.f));
        auto* arrow = label->AddComponent<engine::Text>("");
        arrow->SetFontSize(34.f);
        arrow->SetAlignment(engine::TextAnchor::MiddleCenter);
        arrow->SetColor({0.05f, 0.05f, 0.08f, 1.f});
        arrow->SetRaycastTarget(false);
        markers_.push_back({object, disc, arrow});
    }
    return markers_[index];
}

void ChaserIndicator::Show(std::size_t index, Vec2 edge, Vec4 colour) {
    Marker& marker = MarkerAt(index);
    auto* rect = marker.object->GetComponent<engine::RectTransform>();
    engine::GameObject* holder = marker.object->Parent();
    const auto* parent = holder ? holder->GetComponent<engine::RectTransform>() : nullptr;
    // Half the parent's size turns -1..1 into an offset from its centre: in a 1920 by 1080 parent,
    // (0.225, 0.9) becomes (216, 486).
    const Vec2 half = parent ? parent->Size() * 0.5f
                             : Vec2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f;
    rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect->SetAnchoredPosition(edge * half);
    marker.disc->SetColor({Vec3(colour), 0.9f});
    // The arrow follows the normalized point rather than the pixel offset, so a corner gives a
    // diagonal on a wide screen too.
    marker.arrow->SetText(ArrowFor(edge));
    marker.object->SetActive(true);
}

void ChaserIndicator::LateUpdate() {
    shown_ = 0;
    const Player* user = Player::Instance();
    const Map* map = Map::Instance();
    const Level* level = map ? map->CurrentLevel.Get() : nullptr;
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    const bool wanted = Saves::ChaserIndicator() && user && !user->IsDead() &&
                        user->PlayerType() == Configuration::PlayerType::Human && level && camera;
    if (wanted) {
        // The floor of 1 keeps a window of zero height from dividing by zero.
        const float aspect = static_cast<float>(std::max(engine::Screen::Width(), 1)) /
                             static_cast<float>(std::max(engine::Screen::Height(), 1));
        const engine::Mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        for (const auto& nextbot : level->Nextbots) {
            if (!nextbot || !nextbot->GetGameObject().ActiveInHierarchy() ||
                nextbot->Target() != user)
                continue;
            const Vec3 at = nextbot->GetTransform().Position() + Vec3(0.f, 1.5f, 0.f);
            if (const auto edge = EdgePoint(viewProjection, at, kInset)) {
                const auto& info = nextbot->PlayerInfo();
                // The counter moves on only for a nextbot that needs an arrow, so the used markers
                // stay packed at the front. White stands in when there is no player info.
                Show(static_cast<std::size_t>(shown_++), *edge, info ? info->Color : Vec4(1.f));
            }
        }
    }
    // This runs also when no arrows are wanted: shown_ is then 0 and the whole pool is hidden.
    for (std::size_t i = static_cast<std::size_t>(shown_); i < markers_.size(); ++i)
        if (markers_[i].object) markers_[i].object->SetActive(false);
}
