/*
 * Small value type for rectangle arithmetic, used for widget bounds, clipping and hit tests.
 */
#pragma once
// An axis-aligned rectangle: min is the corner with the smaller coordinates.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
    Vec2 min{0.f};
    Vec2 max{0.f};

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    UiRect Intersect(const UiRect& o) const {
        // The outer max keeps disjoint rectangles from inverting: across, 0..10 with 20..30 gives
        // 20..20, which has zero width and counts as Empty.
        return {glm::max(min, o.min), glm::max(glm::max(min, o.min), glm::min(max, o.max))};
    }
};

}  // namespace engine
