#include "engine/anim/AnimatorController.h"

namespace engine {

const AnimatorController::State* AnimatorController::Layer::FindState(
    const std::string& stateName) const {
    for (const State& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

}  // namespace engine
