/*
 * Runs a controller's state machine on a game object: per layer a current state, an optional one
 * it is fading out of, and a time in seconds. The controller is shared and only read; what changes
 * lives here, in values_ and layers_, which match its parameter and layer lists index by index.
 * Game code sets parameters or calls Play and CrossFade. Update then lets each layer take at most
 * one transition, advances its times and gathers the events passed, and calls the listeners once
 * all layers have moved.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// A static string, so that functions returning a reference have something lasting to refer to when
// there is no state.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

// Conditions hold only a parameter's name, so its type has to be looked up in the controller's
// list.
bool TestsTrigger(const AnimatorController::Transition& t,
                  const std::vector<AnimatorController::Parameter>& parameters) {
    return std::any_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
        return std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) {
            return p.name == c.parameter && p.type == AnimatorController::ParameterType::Trigger;
        });
    });
}

// Critically damped approach of `target`, stable for any frame time, never overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The smoothing time must be above zero; the damped SetFloat handles other values before
    // calling here.
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    const float next = target + (change + temp) * decay;
    // True when a rising value has passed the target, or a falling one has reached or passed it.
    // The speed is cleared too, or the next call would carry on beyond.
    if ((target > current) == (next > target)) {
        velocity = 0.f;
        return target;
    }
    return next;
}

}  // namespace

// Time is not wrapped for loops, so 1.25 means a quarter into the second pass. A state without
// length counts as finished, which lets exit times up to 1 pass.
float Animator::Playing::Normalized() const {
    if (!state) return 0.f;
    return state->length > 0.f ? time / state->length : 1.f;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// The copy shares the controller but not the progress: parameters return to their defaults and the
// layers to their starting states.
Animator::Animator(const Animator& other) : Component(other) {
    SetController(other.controller_);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

// Rebuilds both lists in the controller's order, since everything else finds a value or layer by
// the same index. It also drops the state pointers, which lead into the controller they were taken
// from.
void Animator::Reset() {
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const Parameter& p : controller_->parameters) values_.push_back({p.defaultValue, 0.f});
    for (const auto& layer : controller_->layers) {
        LayerState state;
        state.weight = std::clamp(layer.weight, 0.f, 1.f);
        const State* start =
            layer.defaultState.empty() ? nullptr : layer.FindState(layer.defaultState);
        // Reached when no default is named and also when the named one does not exist. A layer
        // with no states keeps a null state, which the other methods test for.
        if (!start && !layer.states.empty()) start = &layer.states.front();
        // The last value marks the state as fresh, so that an event at time 0 fires on its first
        // step.
        state.current = {start, 0.f, true};
        layers_.push_back(state);
    }
}

// Logs each distinct message once per animator; a wrong name asked for every frame would otherwise
// flood the log.
void Animator::Report(const std::string& problem) const {
    if (reported_.insert(problem).second)
        Log::Error("animator on ", GetGameObject().Path(), ": ", problem);
}

// The type must match as well as the name, except that a trigger also answers as a bool, so
// GetBool can tell whether one is still pending. Failure is reported and gives -1, which callers
// must check before indexing values_.
int Animator::IndexOf(std::string_view name, ParameterType type) const {
    if (controller_) {
        const auto& parameters = controller_->parameters;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const bool readable =
                parameters[i].type == type ||
                (type == ParameterType::Bool && parameters[i].type == ParameterType::Trigger);
            if (parameters[i].name == name && readable) return static_cast<int>(i);
        }
    }
    Report("no parameter \"" + std::string(name) + "\" of that type");
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Setting the value outright also clears the damping speed, so a later damped call starts from
    // rest.
    if (int i = IndexOf(name, ParameterType::Float); i >= 0) values_[i] = {value, 0.f};
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int i = IndexOf(name, ParameterType::Float);
    if (i < 0) return;
    // Without a damping time the value jumps to its target; without elapsed time it holds where it
    // is. Either way the speed is cleared, and SmoothDamp never divides by zero.
    if (dampTime <= 0.f || deltaTime <= 0.f) {
        values_[i] = {deltaTime > 0.f ? value : values_[i].value, 0.f};
        return;
    }
    values_[i].value =
        SmoothDamp(values_[i].value, value, values_[i].velocity, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
    const int i = IndexOf(name, ParameterType::Float);
    return i < 0 ? 0.f : values_[i].value;
}

// Integers share the float storage, which is exact up to 16,777,216 in size.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = IndexOf(name, ParameterType::Int); i >= 0)
        values_[i].value = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = IndexOf(name, ParameterType::Int);
    return i < 0 ? 0 : static_cast<int>(std::lround(values_[i].value));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = IndexOf(name, ParameterType::Bool); i >= 0) values_[i].value = value ? 1.f : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = IndexOf(name, ParameterType::Bool);
    return i >= 0 && values_[i].value != 0.f;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = IndexOf(name, ParameterType::Trigger); i >= 0) values_[i].value = 1.f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = IndexOf(name, ParameterType::Trigger); i >= 0) values_[i].value = 0.f;
}

const Animator::LayerState* Animator::LayerAt(int layer) const {
    if (layer >= 0 && layer < LayerCount()) return &layers_[layer];
    Report("no layer " + std::to_string(layer));
    return nullptr;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (controller_)
        for (std::size_t i = 0; i < controller_->layers.size(); ++i)
            if (controller_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const LayerState* l = LayerAt(layer);
    return l ? l->weight : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerAt(layer)) layers_[layer].weight = std::clamp(weight, 0.f, 1.f);
}

// A negative layer means the first layer that has the state; any other number must be a valid
// layer holding it. An index of 0 or more therefore promises that FindState succeeds, and Play and
// CrossFade dereference its result on that ground.
int Animator::LayerWith(std::string_view state, int layer) const {
    if (controller_) {
        if (layer >= 0 && layer < LayerCount() && controller_->layers[layer].FindState(state))
            return layer;
        if (layer < 0)
            for (int i = 0; i < LayerCount(); ++i)
                if (controller_->layers[i].FindState(state)) return i;
    }
    Report("no state \"" + std::string(state) + "\" on layer " + std::to_string(layer));
    return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (int i = LayerWith(state, layer); i >= 0)
        StartState(i, *controller_->layers[i].FindState(state), 0.f, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    if (int i = LayerWith(state, layer); i >= 0)
        StartState(i, *controller_->layers[i].FindState(state), seconds, 0.f);
}

// Starts a state at a fraction of its length: 0.5 of a 2 s state begins at 1 s. Only one outgoing
// state is kept, so a fade begun during another drops the older state at once.
void Animator::StartState(int layer, const State& state, float fadeSeconds, float normalizedTime) {
    LayerState& l = layers_[layer];
    // With nothing playing there is nothing to fade from. This also keeps the rule that a previous
    // state comes with a duration above zero, by which GetStateWeight divides.
    const bool fades = fadeSeconds > 0.f && l.current.state;
    l.previous = fades ? l.current : Playing{};
    l.fade = 0.f;
    l.fadeDuration = fades ? fadeSeconds : 0.f;
    l.current = {&state, normalizedTime * state.length, true};
}

GameObject* Animator::GetBone(std::string_view name) const {
    return FindBone(GetGameObject(), name);
}

// Searches depth first and leaves out the root itself; where names repeat, the first in child
// order wins, with a child's whole subtree tried before its next sibling.
GameObject* Animator::FindBone(const GameObject& root, std::string_view name) {
    for (GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (GameObject* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    const LayerState* l = LayerAt(layer);
    return l && l->current.state ? l->current.state->name : EmptyName();
}

// During a fade the incoming state already counts as the current one.
bool Animator::IsInState(std::string_view state, int layer) const {
    return GetCurrentStateName(layer) == state;
}

float Animator::GetNormalizedTime(int layer) const {
    const LayerState* l = LayerAt(layer);
    return l ? l->current.Normalized() : 0.f;
}

bool Animator::IsInTransition(int layer) const {
    const LayerState* l = LayerAt(layer);
    return l && l->previous.state;
}

// The share within the layer's own blend, without the layer's weight. At 0.1 s into a 0.4 s fade
// the new state has 0.25 and the old one 0.75; a state fading into itself gets both shares, so 1.
float Animator::GetStateWeight(std::string_view state, int layer) const {
    const LayerState* l = LayerAt(layer);
    if (!l) return 0.f;
    const float progress = l->previous.state ? l->fade / l->fadeDuration : 1.f;
    float weight = 0.f;
    if (l->current.state && l->current.state->name == state) weight += progress;
    if (l->previous.state && l->previous.state->name == state) weight += 1.f - progress;
    return weight;
}

// Tests the stored number whatever the parameter's type, so a pending trigger passes If like a
// true bool. A missing parameter fails the condition and so blocks its transition.
bool Animator::Holds(const AnimatorController::Condition& c) const {
    using Test = AnimatorController::Test;
    const auto& parameters = controller_->parameters;
    auto it = std::find_if(parameters.begin(), parameters.end(),
                           [&](const Parameter& p) { return p.name == c.parameter; });
    if (it == parameters.end()) {
        Report("a transition tests the missing parameter \"" + c.parameter + "\"");
        return false;
    }
    const float v = values_[it - parameters.begin()].value;
    switch (c.test) {
        case Test::If:
            return v != 0.f;
        case Test::IfNot:
            return v == 0.f;
        case Test::Greater:
            return v > c.threshold;
        case Test::Less:
            return v < c.threshold;
        case Test::Equals:
            return v == c.threshold;
        case Test::NotEqual:
            return v != c.threshold;
    }
    return false;
}

bool Animator::CanTake(const Transition& t, const LayerState& layer) const {
    const State* current = layer.current.state;
    const std::string& currentName = current ? current->name : EmptyName();
    if (!t.from.empty() && t.from != currentName) return false;
    // From any state into itself only when asked by a trigger, or it would restart every frame.
    if (t.from.empty() && t.to == currentName && !TestsTrigger(t, controller_->parameters))
        return false;
    // A negative exit time means none. Since loops do not wrap, a looping state that has once
    // passed its exit time stays past it.
    if (t.exitTime >= 0.f && layer.current.Normalized() < t.exitTime) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [this](const auto& c) { return Holds(c); });
}

// Called only for a transition actually taken, so a trigger stays set until one uses it.
// Parameters are shared between layers: a trigger used by one layer is already cleared when the
// next is looked at in the same Update.
void Animator::ConsumeTriggers(const Transition& t) {
    const auto& parameters = controller_->parameters;
    for (const auto& c : t.conditions)
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == c.parameter && parameters[i].type == ParameterType::Trigger)
                values_[i].value = 0.f;
}

// The authored order is the priority: the first transition that can be taken wins, and the rest
// wait for the next frame.
void Animator::TakeTransition(int layer) {
    const auto& authored = controller_->layers[layer];
    for (const Transition& t : authored.transitions) {
        if (!CanTake(t, layers_[layer])) continue;
        const State* target = authored.FindState(t.to);
        // Checked before the triggers are cleared, so a transition that leads nowhere does not use
        // them up and later ones still get their chance.
        if (!target) {
            Report("a transition goes to the missing state \"" + t.to + "\"");
            continue;
        }
        ConsumeTriggers(t);
        StartState(layer, *target, t.duration, 0.f);
        return;
    }
}

// A negative rate counts as 0, so time never runs backwards, which the event counting relies on. A
// missing parameter gives normal speed.
float Animator::PlayRate(const State& state) const {
    if (state.rateParameter.empty()) return 1.f;
    const int i = IndexOf(state.rateParameter, ParameterType::Float);
    return i < 0 ? 1.f : std::max(values_[i].value, 0.f);
}

void Animator::StepLayer(int layer, float seconds, std::vector<const std::string*>& events) {
    LayerState& l = layers_[layer];
    // The outgoing state keeps moving at its own rate but fires no events. The fade itself runs on
    // plain seconds, whatever the play rates.
    if (l.previous.state) {
        l.previous.time += seconds * PlayRate(*l.previous.state);
        l.fade += seconds;
        if (l.fade >= l.fadeDuration) l.previous = {};
    }
    const State* state = l.current.state;
    if (!state) return;
    const float to = l.current.time + seconds * PlayRate(*state);
    for (const auto& e : state->events)
        for (int k = l.current.Passes(e.time, to); k > 0; --k) events.push_back(&e.name);
    // Only after the loop above: Passes still needs the old time and the fresh mark.
    l.current.time = to;
    l.current.fresh = false;
}

int Animator::Playing::Passes(float eventTime, float to) const {
    // Events in (time, to], and at `time` itself on the first step of a state: a frame that
    // steps over an event fires it once, and one that ends exactly on it fires it then.
    const float length = state->length;
    // A loop without length is treated like a single run, as the code below would divide by zero.
    if (!state->loop || length <= 0.f)
        return (eventTime > time && eventTime <= to) || (fresh && eventTime == time) ? 1 : 0;
    // Counts whole loops measured from the event. With length 1, an event at 0.25 and a step from
    // 0.9 to 3.3, the floors are 0 and 3, so it fires three times, once per pass.
    const float before = (time - eventTime) / length;
    const int passes = static_cast<int>(std::floor((to - eventTime) / length) - std::floor(before));
    // The difference of floors leaves out an event exactly at the start, so a fresh state
    // beginning right on it gets one more.
    return passes + (fresh && before == std::floor(before) ? 1 : 0);
}

void Animator::Dispatch(const std::vector<const std::string*>& events) {
    if (events.empty()) return;
    // The listeners are settled before the first call, so a component that a handler switches on
    // hears nothing until a later dispatch. Each event reaches all of them before the next event
    // is sent.
    listeners_.clear();
    for (const auto& c : GetGameObject().Components())
        if (auto* l = dynamic_cast<AnimationEventListener*>(c.get()); l && c->IsActiveAndEnabled())
            listeners_.push_back(l);
    for (const std::string* name : events)
        for (AnimationEventListener* l : listeners_) l->OnAnimationEvent(*name);
}

void Animator::Update() {
    if (!controller_) return;
    // The names stay valid through the dispatch: the controller is held by this animator.
    const auto keep = controller_;
    events_.clear();
    for (int i = 0; i < LayerCount(); ++i) {
        // Before the step, so a state entered in this frame also advances in it, and exit times
        // are judged by the time the last step reached.
        TakeTransition(i);
        StepLayer(i, Time::DeltaTime(), events_);
    }
    // Outside the loop, so a handler that calls Play or sets a parameter does so when no layer is
    // half stepped.
    Dispatch(events_);
}

}  // namespace engine
