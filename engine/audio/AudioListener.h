#pragma once
// The ears of the scene, usually on the main camera. While enabled it is the audio system's
// listener; the most recently enabled one wins.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
protected:
    // Becomes the listener.
    void OnEnable() override;
    // Leaves the scene without a listener, unless another took over meanwhile.
    void OnDisable() override;
};

}  // namespace engine
