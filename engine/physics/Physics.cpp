/*
 * Gives game code static access to physics queries by forwarding them to the PhysicsWorld of the
 * current scene. The world is looked up on each call, so a change of scene needs no setup here.
 * Without one, a query returns an empty result and a layer change is dropped.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld* Physics::World() {
    Scene* scene = Scene::Current();
    PhysicsWorld* world = scene ? scene->GetSystem<PhysicsWorld>() : nullptr;
    // Shared by all calls for the life of the process, so queries repeated every frame log the
    // error once.
    static bool logged = false;
    if (!world && !logged) {
        logged = true;
        Log::Error("physics query without a PhysicsWorld in the current scene: nothing is found");
    }
    return world;
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           LayerMask mask, bool includeTriggers) {
    PhysicsWorld* world = World();
    if (!world) return std::nullopt;
    return world->Raycast(origin, direction, maxDistance, mask, includeTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                              bool includeTriggers) {
    PhysicsWorld* world = World();
    if (!world) return {};
    return world->OverlapSphere(center, radius, mask, includeTriggers);
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    if (PhysicsWorld* world = World()) world->SetLayerCollision(a, b, collide);
}

}  // namespace engine
