#pragma once
// Queries and settings on the current scene's PhysicsWorld (Scene::Current()). Without a
// world they log once and find nothing.
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Physics {
public:
    static PhysicsWorld* World();
    static std::optional<RaycastHit> Raycast(
        Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
        LayerMask mask = kAllLayers, bool includeTriggers = true);
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                LayerMask mask = kAllLayers,
                                                bool includeTriggers = true);
    static void SetLayerCollision(int a, int b, bool collide);
};

}  // namespace engine
