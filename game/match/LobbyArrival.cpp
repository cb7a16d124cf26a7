/*
 * Hides a set of objects, then from a later frame scales them up to the size they had. Begin fills
 * waiting_, Update turns its entries into tweens in growing_, and Arrived reads both lists. Finish
 * empties both, so a new arrival starts from nothing.
 */
#include "game/match/LobbyArrival.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
// Not zero: a flat model would have no normals to light it by.
constexpr float kFirstScale = 0.01f;
}  // namespace

void LobbyArrival::Begin(const std::vector<engine::GameObject*>& parts) {
    // Comes before the scales are read below, so a part still growing from an earlier arrival is
    // not recorded at a partial scale.
    Finish();
    hiddenOnFrame_ = engine::Time::FrameCount();
    for (engine::GameObject* part : parts) {
        if (!part) continue;
        waiting_.push_back({part, part->GetTransform().LocalScale()});
        part->SetActive(false);
    }
}

bool LobbyArrival::Arrived() const {
    if (!waiting_.empty()) return false;
    for (const engine::Tween& tween : growing_)
        if (tween.IsActive()) return false;
    return true;
}

void LobbyArrival::Update() {
    // Update may run in the same frame as Begin; the frame check keeps the parts hidden until the
    // next one.
    if (waiting_.empty() || engine::Time::FrameCount() == hiddenOnFrame_) return;
    auto& tweens = GetScene().GetTweens();
    for (const Part& part : waiting_) {
        if (!part.object) continue;
        engine::Transform& transform = part.object->GetTransform();
        transform.SetLocalScale(part.scale * kFirstScale);
        part.object->SetActive(true);
        growing_.push_back(tweens.Scale(transform, part.scale, kGrowSeconds)
                               .SetEase(engine::Ease::OutCubic)
                               .SetUnscaled());
    }
    waiting_.clear();
}

void LobbyArrival::Finish() {
    for (engine::Tween& tween : growing_) tween.Kill(true);
    growing_.clear();
    for (const Part& part : waiting_)
        if (part.object) part.object->SetActive(true);
    waiting_.clear();
}
