/*
 * Builds the state machines for the arms and the weapon, with state lengths and event times worked
 * out from the weapon's tuning. In the arms controller, separate layers hold firing, holstering,
 * reloading and the throw and knife moves, and their events drive the character through the relay.
 * ArmsPose reads several of these states by name and places the weapon by their normalized time,
 * so a renamed state or a shifted event has to be matched there.
 */
#include "kit/anim/KitAnimatorControllers.h"

#include <algorithm>

#include "kit/weapons/WeaponTuning.h"

namespace kit {

namespace {

using engine::AnimatorController;
using Event = AnimatorController::Event;
using Layer = AnimatorController::Layer;
using State = AnimatorController::State;
using Test = AnimatorController::Test;
using Transition = AnimatorController::Transition;
using Type = AnimatorController::ParameterType;

// The state back to "Default" once it has played through.
void EndsInDefault(Layer& layer, const char* state, float fade = 0.1f) {
    // Exit time 1 is the end of the state, so events placed at fraction 1 share the moment at
    // which the state is left.
    layer.transitions.push_back(Transition(state, "Default").AtExitTime(1.f).Fade(fade));
}

// Events at fractions of a state's length.
std::vector<Event> At(float seconds, std::initializer_list<std::pair<float, const char*>> marks) {
    std::vector<Event> events;
    // Marks are fractions and events are seconds: 0.45 of a 0.8 s bolt becomes 0.36 s. Scaling a
    // state's length thus keeps its events at the same point of the motion.
    for (const auto& [fraction, name] : marks) events.emplace_back(fraction * seconds, name);
    return events;
}

Layer Overlay(const WeaponTuning& t) {
    Layer layer(kLayerOverlay);
    layer.states.emplace_back("Default", 1.f, true);
    // The length of one shot: 600 rounds a minute gives 0.1 s. The limits hold 1200 rounds a
    // minute at 0.06 s instead of 0.05, and 40 at 0.25 s instead of 1.5.
    const float shot = std::clamp(60.f / t.roundsPerMinutes, 0.06f, 0.25f);
    // A bolt-action rifle throws its casing when the bolt is worked, not when it fires.
    layer.states.emplace_back(
        "Fire", shot, false,
        t.boltAction ? std::vector<Event>{} : At(shot, {{0.1f, "Eject Casing"}}));
    layer.states.emplace_back("Fire Empty", 0.2f);
    const float bolt = 0.8f;
    // The casing leaves at 0.45, close to the half-way point where ArmsPose has the bolt fully
    // back.
    layer.states.emplace_back("Bolt", bolt, false,
                              At(bolt, {{0.45f, "Eject Casing"}, {1.f, "Animation Ended Bolt"}}));
    // Listed ahead of Fire's return to Default, which has the same exit time, so that testing
    // transitions in order finds the bolt first.
    layer.transitions.push_back(
        Transition("Fire", "Bolt").When("Bolt Action").AtExitTime(1.f).Fade(0.05f));
    EndsInDefault(layer, "Fire", 0.05f);
    EndsInDefault(layer, "Fire Empty");
    EndsInDefault(layer, "Bolt");
    return layer;
}

Layer Holster() {
    Layer layer(kLayerHolster);
    layer.states.emplace_back("Default", 1.f, true);
    layer.states.emplace_back("Holster", 0.4f, false, At(0.4f, {{1.f, "Animation Ended Holster"}}));
    layer.states.emplace_back("Unholster", 0.4f, false,
                              At(0.4f, {{1.f, "Animation Ended Holster"}}));
    // Holster has no transition to Default: the layer stays there for as long as Holstered is set,
    // and clearing it plays Unholster. Both states end with the same event, so the receiver can't
    // tell them apart by name.
    layer.transitions.push_back(Transition("Default", "Holster").When("Holstered").Fade(0.1f));
    layer.transitions.push_back(
        Transition("Holster", "Unholster").When("Holstered", Test::IfNot).Fade(0.1f));
    EndsInDefault(layer, "Unholster");
    return layer;
}

Layer Actions(const WeaponTuning& t) {
    Layer layer(kLayerActions);
    layer.states.emplace_back("Default", 1.f, true);
    // Magazine out, new one in, rounds counted, hands back on the grip.
    const auto reload = [](float seconds, bool empty) {
        // These marks fit the curves in ArmsPose, where the magazine is fully out at 0.25 and
        // seated again at 0.68, just before the rounds are counted at 0.7. A 2 s reload raises
        // them at 0.5, 1.1 and 1.4 s.
        std::vector<Event> events = At(seconds, {{0.25f, "Set Active Magazine 0"},
                                                 {0.55f, "Set Active Magazine 1"},
                                                 {0.7f, "Fill Ammunition"}});
        // Only Reload Empty releases the slide, at 0.85 and so after the rounds are in. Reload
        // Open has the same length but leaves the slide event out.
        if (empty) events.emplace_back(0.85f * seconds, "Slide Back 0");
        events.emplace_back(seconds, "Animation Ended Reload");
        return events;
    };
    layer.states.emplace_back("Reload", t.reloadSeconds, false, reload(t.reloadSeconds, false));
    layer.states.emplace_back("Reload Empty", t.reloadEmptySeconds, false,
                              reload(t.reloadEmptySeconds, true));
    layer.states.emplace_back("Reload Open", t.reloadEmptySeconds, false,
                              reload(t.reloadEmptySeconds, false));
    layer.states.emplace_back("Inspect", 2.2f, false, At(2.2f, {{1.f, "Animation Ended Inspect"}}));
    for (const char* state : {"Reload", "Reload Empty", "Reload Open", "Inspect"})
        EndsInDefault(layer, state, 0.15f);
    return layer;
}

// Both arms get the same states and lengths whether or not they raise events, so the two layers
// stay in step when started together.
Layer Arm(const char* name, bool raisesEvents) {
    Layer layer(name);
    layer.states.emplace_back("Default", 1.f, true);
    // Only the left arm's layer raises the events, so each happens once.
    const auto events = [raisesEvents](std::vector<Event> e) {
        return raisesEvents ? e : std::vector<Event>{};
    };
    layer.states.emplace_back(
        "Grenade Throw", 1.1f, false,
        events(At(1.1f, {{0.5f, "Grenade"}, {1.f, "Animation Ended Grenade Throw"}})));
    // The knife is out from the first moment and put away at 0.72 s, before the attack reports its
    // end at 0.8 s.
    layer.states.emplace_back(
        "Knife Attack", 0.8f, false,
        events(At(0.8f, {{0.f, "Knife 1"}, {0.9f, "Knife 0"}, {1.f, "Animation Ended Melee"}})));
    EndsInDefault(layer, "Grenade Throw");
    EndsInDefault(layer, "Knife Attack");
    return layer;
}

}  // namespace

std::shared_ptr<const AnimatorController> BuildArmsController(const WeaponTuning& tuning) {
    auto c = std::make_shared<AnimatorController>();
    for (const char* name :
         {"Aim", "Running", "Crouching", "Reloading", "Bolt Action", "Holstered"})
        c->parameters.emplace_back(name, Type::Bool);
    for (const char* name :
         {"Leaning Forward", "Movement", "Turning", "Horizontal", "Vertical", "Aiming"})
        c->parameters.emplace_back(name, Type::Float);
    // Multipliers start at 1, the neutral rate, so speeds are normal until something changes them.
    for (const char* name :
         {"Aiming Speed Multiplier", "Play Rate Locomotion", "Play Rate Locomotion Forward",
          "Play Rate Locomotion Sideways", "Play Rate Locomotion Backwards"})
        c->parameters.emplace_back(name, Type::Float, 1.f);
    // Layers are added in the order in which the header lists their names. ArmsPose finds its
    // layers by name, not by a fixed index.
    Layer base(kLayerBase);
    base.states.emplace_back("Locomotion", 1.f, true, std::vector<Event>{}, "Play Rate Locomotion");
    c->layers.push_back(std::move(base));
    c->layers.push_back(Overlay(tuning));
    c->layers.push_back(Holster());
    c->layers.push_back(Actions(tuning));
    c->layers.push_back(Arm(kLayerActionsArmLeft, true));
    c->layers.push_back(Arm(kLayerActionsArmRight, false));
    return c;
}

std::shared_ptr<const AnimatorController> BuildWeaponController(const WeaponTuning& tuning) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters.emplace_back("Reloading", Type::Bool);
    c->parameters.emplace_back("Slide Back", Type::Bool);
    Layer layer("Base");
    layer.states.emplace_back("Idle", 1.f, true);
    // The length of Fire is also the time the slide takes to close in ArmsPose. At 300 rounds a
    // minute the 0.2 s between shots is cut to 0.12, so the slide is home well before the next
    // one.
    layer.states.emplace_back("Fire", std::clamp(60.f / tuning.roundsPerMinutes, 0.05f, 0.12f));
    layer.states.emplace_back("Reload", tuning.reloadSeconds);
    layer.states.emplace_back("Reload Empty", tuning.reloadEmptySeconds);
    layer.states.emplace_back("Reload Open", tuning.reloadEmptySeconds);
    // Transitions here only lead back to Idle; firing and reloading have to be started from
    // outside the controller.
    for (const char* state : {"Fire", "Reload", "Reload Empty", "Reload Open"})
        layer.transitions.push_back(Transition(state, "Idle").AtExitTime(1.f));
    c->layers.push_back(std::move(layer));
    return c;
}

}  // namespace kit
