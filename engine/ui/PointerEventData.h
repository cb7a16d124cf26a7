#pragma once
// One pointer's event as widgets receive it. Positions are screen pixels with the origin at
// the top-left and y growing downwards, as engine::Input reports them.
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.f};
    Vec2 delta{0.f};          // moved since the previous event of this pointer
    Vec2 pressPosition{0.f};  // where it went down
};

}  // namespace engine
