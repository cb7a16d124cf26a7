#pragma once
// Implemented by a component that reacts to its object's animation events (a weapon's reload
// filling the magazine, an action ending). Called from the Animator's Update, in the frame
// the state's time passes the event, on every enabled listener of the animator's object.
#include <string>

namespace engine {

class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace engine
