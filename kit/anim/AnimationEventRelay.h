#pragma once
// On the arms' animator object: turns the arms animations' events into the character's
// operations ("Eject Casing", "Fill Ammunition", "Grenade", "Set Active Magazine 0|1",
// "Slide Back 0|1", "Knife 0|1" and "Animation Ended Bolt|Reload|Grenade Throw|Melee|Inspect|
// Holster"), in the order the animator raises them. Unknown events are ignored.
#include "engine/anim/AnimationEventListener.h"
#include "engine/core/Component.h"

namespace kit {

class CharacterBehaviour;

class AnimationEventRelay : public engine::Component, public engine::AnimationEventListener {
public:
    void OnAnimationEvent(const std::string& name) override;

protected:
    void Awake() override;

private:
    CharacterBehaviour* _character = nullptr;
};

}  // namespace kit
