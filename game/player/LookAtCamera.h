#pragma once
// A billboard: each frame the object's forward points at the main camera.
#include "engine/core/Component.h"

class LookAtCamera : public engine::Component {
protected:
    void LateUpdate() override;
};
