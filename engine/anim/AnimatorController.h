#pragma once
// What an animator can do, authored in C++ by a template: parameters with defaults, layers of
// states (length, loop, events at times) and transitions between them on parameter tests.
// Shared and read-only: every animator made from it keeps its own values and play state.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct AnimatorController {
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        Parameter(std::string n, ParameterType t, float value = 0.f)
            : name(std::move(n)), type(t), defaultValue(value) {}
        std::string name;
        ParameterType type;
        float defaultValue;
    };

    // Seconds into its state; calls OnAnimationEvent(name) on the animator's object, once per
    // pass of a looping state.
    struct Event {
        Event(float t, std::string n) : time(t), name(std::move(n)) {}
        float time;
        std::string name;
    };
    struct State {
        State(std::string n, float seconds, bool loops = false, std::vector<Event> at = {},
              std::string rate = {})
            : name(std::move(n)),
              length(seconds),
              loop(loops),
              events(std::move(at)),
              rateParameter(std::move(rate)) {}
        std::string name;
        float length;
        bool loop;
        std::vector<Event> events;
        std::string rateParameter;  // a float that multiplies its play rate; empty: 1
    };

    // If / IfNot read bools and triggers; the others compare a float or int with `threshold`.
    enum class Test { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        std::string parameter;
        Test test;
        float threshold;
    };
    // Taken when every condition holds and, with an exit time, once the source state's
    // normalized time has reached it. Triggers it tests are consumed when it is taken.
    struct Transition {
        // `from` empty: from any state.
        Transition(std::string source, std::string target)
            : from(std::move(source)), to(std::move(target)) {}
        Transition& When(std::string parameter, Test test = Test::If, float threshold = 0.f) {
            conditions.push_back({std::move(parameter), test, threshold});
            return *this;
        }
        Transition& Fade(float seconds) {
            duration = seconds;
            return *this;
        }
        Transition& AtExitTime(float normalized) {
            exitTime = normalized;
            return *this;
        }
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        float duration = 0.f;   // cross-fade seconds
        float exitTime = -1.f;  // normalized; negative: none
    };

    struct Layer {
        explicit Layer(std::string n, float w = 1.f) : name(std::move(n)), weight(w) {}
        const State* FindState(std::string_view stateName) const;

        std::string name;
        float weight;
        std::string defaultState;  // empty: the first state
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
};

}  // namespace engine
