/*
 * Translates animation event names into calls on the character that owns the arms. Awake looks the
 * character up among the parents once, and each event is then matched by its full name or by a
 * prefix followed by a number.
 */
#include "kit/anim/AnimationEventRelay.h"

#include <string_view>

#include "kit/character/CharacterBehaviour.h"

namespace kit {

namespace {

// The number after the event's last space: "Slide Back 1" gives 1.
int Argument(std::string_view name) {
    // Reads a single digit: in "Knife 1" the last space is at index 5, and '1' - '0' gives 1. A
    // name with no space gives 0.
    const auto space = name.rfind(' ');
    return space == std::string_view::npos ? 0 : name[space + 1] - '0';
}

}  // namespace

void AnimationEventRelay::Awake() {
    _character = GetComponentInParent<CharacterBehaviour>(true);
}

void AnimationEventRelay::OnAnimationEvent(const std::string& name) {
    CharacterBehaviour* c = _character;
    // Without a character above this object, events are dropped.
    if (!c) return;
    const std::string_view n = name;
    if (n == "Eject Casing")
        c->EjectCasing();
    else if (n == "Fill Ammunition")
        c->FillAmmunition(0);
    else if (n == "Grenade")
        c->Grenade();
    else if (n.starts_with("Set Active Magazine "))
        c->SetActiveMagazine(Argument(n));
    else if (n.starts_with("Slide Back "))
        c->SetSlideBack(Argument(n));
    else if (n.starts_with("Knife "))
        c->SetActiveKnife(Argument(n));
    else if (n == "Animation Ended Bolt")
        c->AnimationEndedBolt();
    else if (n == "Animation Ended Reload")
        c->AnimationEndedReload();
    else if (n == "Animation Ended Grenade Throw")
        c->AnimationEndedGrenadeThrow();
    else if (n == "Animation Ended Melee")
        c->AnimationEndedMelee();
    else if (n == "Animation Ended Inspect")
        c->AnimationEndedInspect();
    else if (n == "Animation Ended Holster")
        c->AnimationEndedHolster();
}

}  // namespace kit
