/*
 * Tests a point in the box's own frame, where half the size bounds each axis.
 */
#include "engine/nav/NavAreaVolume.h"

namespace engine {

bool NavAreaVolume::Contains(Vec3 point) const {
    Vec3 local = glm::inverse(rotation) * (point - center);
    return glm::all(glm::lessThanEqual(glm::abs(local), size * 0.5f));
}

}  // namespace engine
