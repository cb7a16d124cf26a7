/*
 * Finds a state by linear scan; the first duplicate wins, an unknown name gives null.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

const AnimatorController::State* AnimatorController::Layer::FindState(
    std::string_view stateName) const {
    for (const State& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

}  // namespace engine
