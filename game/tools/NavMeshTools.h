#pragma once
// Random navigable points and the scene's physics queries, as the game's parts ask for them.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {
class Collider;
}

namespace Tovrin::Tools {

struct NavMeshTools {
    // Up to 20 tries around `point` within `radius`, sampled within 50 m on `area`; `point`
    // itself when every try fails.
    static engine::Vec3 RandomPoint(engine::Vec3 point, float radius, const std::string& area);
    // The same, with nothing when every try fails.
    static std::optional<engine::Vec3> TryRandomPoint(engine::Vec3 point, float radius,
                                                      const std::string& area);
};

struct PhysicsTools {
    // Colliders overlapping the sphere on the mask's layers; only those tagged `tag` unless
    // it is empty.
    static std::vector<engine::Collider*> CheckTrigger(engine::Vec3 point, float radius,
                                                       unsigned layerMask, const std::string& tag);
};

struct SceneObjectsTools {
    // Destroys every child of `from`; returns how many it had.
    static int DestroyChilds(engine::Transform& from);
};

}  // namespace Tovrin::Tools
