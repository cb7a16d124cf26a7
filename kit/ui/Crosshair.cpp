/*
 * Places and fades four tick images from the player character's state and the held weapon. Awake
 * looks the ticks up once by name; each Tick then works out a target gap, steps the spring towards
 * it, moves the opacity and writes both to the ticks that were found.
 */
#include "kit/ui/Crosshair.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/character/CharacterBehaviour.h"
#include "kit/weapons/Attachments.h"
#include "kit/weapons/WeaponAttachmentManagerBehaviour.h"
#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

namespace {

constexpr const char* kNames[4] = {"Top", "Bottom", "Left", "Right"};
// Same order as kNames, so index i pairs a tick with the way it moves out.
const engine::Vec2 kDirections[4] = {{0.f, 1.f}, {0.f, -1.f}, {-1.f, 0.f}, {1.f, 0.f}};

}  // namespace

void Crosshair::Awake() {
    Element::Awake();
    for (int i = 0; i < 4; ++i) _ticks[i] = GetGameObject().Find(kNames[i]);
}

void Crosshair::Tick(const WeaponBehaviour* weapon) {
    const float dt = engine::Time::DeltaTime();
    const int shots = std::min(playerCharacter->GetShotsFired(), bloomShots);
    const float moving = std::min(glm::length(playerCharacter->GetInputMovement()), 1.f);
    const float spread = weapon ? weapon->GetSpread() : 0.f;
    // With the default fields, a spread of 2, full movement and 3 shots aim for 10 + 18 + 22 + 12
    // = 62.
    _gap.Step(gapBase + spread * gapPerSpread + moving * gapMoving +
                  static_cast<float>(shots) * gapPerShot,
              dt);
    bool scoped = false;
    if (weapon && playerCharacter->IsAiming())
        if (const auto* manager = weapon->GetAttachmentManager())
            if (const ScopeBehaviour* scope = manager->GetEquippedScope())
                scoped = scope->HidesCrosshair();
    const bool hidden = scoped || !weapon || playerCharacter->IsRunning();
    // A full fade either way takes an eighth of a second.
    _opacity = std::clamp(_opacity + (hidden ? -dt : dt) * 8.f, 0.f, 1.f);
    for (int i = 0; i < 4; ++i) {
        if (!_ticks[i]) continue;
        // A gap below zero would carry the ticks across the centre, so it counts as zero.
        if (auto* rect = _ticks[i]->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(kDirections[i] * std::max(_gap.position, 0.f));
        if (auto* image = _ticks[i]->GetComponent<engine::Image>()) {
            engine::Vec4 c = image->Color();
            c.a = _opacity;
            image->SetColor(c);
        }
    }
}

}  // namespace kit
