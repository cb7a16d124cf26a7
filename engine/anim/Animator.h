#pragma once
// Plays an AnimatorController on a scene object: parameter values, one current state per
// layer (cross-fading from the previous one), layer weights, and animation events sent to
// the object's AnimationEventListeners. Each Update (scaled time) takes at most one
// transition per layer, then advances the layer and fires the events that the current
// state's time passed (a state fading out fires none).
// A disabled animator keeps its values and does not advance. Unknown parameter, state or
// layer names are logged once each and ignored.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationEventListener;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // A copy starts afresh from the same controller.
    Animator(const Animator& other);

    // Replaces the controller: parameters back to their defaults, layers to their default states.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetFloat(std::string_view name, float value);
    // Moves the value towards `value`, arriving in about `dampTime` seconds (critically damped).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // Reads bools and triggers (a set trigger reads true until a transition consumes it).
    bool GetBool(std::string_view name) const;
    // Stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Jumps to `state` at `normalizedTime`; layer -1 is the first layer that has the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
    // Starts `state` from its beginning, fading the current one out over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = -1);

    // The state the layer plays or fades into; empty without a controller.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    // Time in the current state over its length; past 1 once a state has run through.
    float GetNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Share of `state` in the layer's blend: 1 for the current state, less while fading.
    float GetStateWeight(std::string_view state, int layer = 0) const;
    // The descendant object named `name` ("Hips"), searched depth-first; null when none is.
    GameObject* GetBone(std::string_view name) const;

protected:
    // Each frame, on scaled time: transitions, then time and events, layer by layer.
    void Update() override;

private:
    using Parameter = AnimatorController::Parameter;
    using ParameterType = AnimatorController::ParameterType;
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;

    struct Value {
        float value = 0.f;
        float velocity = 0.f;  // of the damped float
    };
    struct Playing {
        const State* state = nullptr;
        float time = 0.f;    // seconds
        bool fresh = false;  // not stepped since it started
        float Normalized() const;
        // How many times the step from `time` to `to` passes an event at `eventTime`.
        int Passes(float eventTime, float to) const;
    };
    struct LayerState {
        Playing current;
        Playing previous;
        float fade = 0.f;
        float fadeDuration = 0.f;
        float weight = 1.f;
    };

    void Reset();
    // Index of the parameter of that type, or -1 (reported).
    int IndexOf(std::string_view name, ParameterType type) const;
    const LayerState* LayerAt(int layer) const;
    int LayerWith(std::string_view state, int layer) const;
    void Report(const std::string& problem) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    bool CanTake(const Transition& transition, const LayerState& layer) const;
    void ConsumeTriggers(const Transition& transition);
    void TakeTransition(int layer);
    void StartState(int layer, const State& state, float fadeSeconds, float normalizedTime);
    float PlayRate(const State& state) const;
    void StepLayer(int layer, float seconds, std::vector<const std::string*>& events);
    static GameObject* FindBone(const GameObject& root, std::string_view name);
    void Dispatch(const std::vector<const std::string*>& events);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerState> layers_;
    mutable std::set<std::string> reported_;
    // Reused each frame, so a frame that raises events allocates nothing once they have grown.
    std::vector<const std::string*> events_;
    std::vector<AnimationEventListener*> listeners_;
};

}  // namespace engine
