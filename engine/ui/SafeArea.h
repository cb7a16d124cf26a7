#pragma once
// Keeps its rectangle on the part of the screen the device leaves visible: it fills its
// parent (a canvas spanning the screen) less the screen's safe insets, set again after each
// frame's per-frame steps, so what is anchored inside it clears notches and rounded corners.
#include "engine/core/Component.h"

namespace engine {

class SafeArea : public Component {
public:
    // Sets the rectangle from the current insets and canvas scale.
    void Apply() const;

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace engine
