/*
 * Answers placement and physics questions about the current scene and clears an object's children.
 * Both queries look the scene and its system up on every call and keep nothing between calls, so a
 * missing scene or system gives the empty answer, which `RandomPoint` turns into the point it was
 * given.
 */
#include "game/tools/NavMeshTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Tovrin::Tools {

engine::Vec3 NavMeshTools::RandomPoint(engine::Vec3 point, float radius, const std::string& area) {
    return TryRandomPoint(point, radius, area).value_or(point);
}

std::optional<engine::Vec3> NavMeshTools::TryRandomPoint(engine::Vec3 point, float radius,
                                                         const std::string& area) {
    engine::Scene* scene = engine::Scene::Current();
    const auto* navigation = scene ? scene->GetSystem<engine::Navigation>() : nullptr;
    if (!navigation) return std::nullopt;
    const auto mask = navigation->GetAreaFromName(area);
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The sampled hit is returned, not this candidate, so the result may lie outside `radius`:
        // with a radius of 10 it can be up to 60 m from `point`.
        const engine::Vec3 candidate = point + engine::Random::InsideUnitSphere() * radius;
        if (const auto hit = navigation->SamplePosition(candidate, 50.f, mask))
            return hit->position;
    }
    return std::nullopt;
}

std::vector<engine::Collider*> PhysicsTools::CheckTrigger(engine::Vec3 point, float radius,
                                                          unsigned layerMask,
                                                          const std::string& tag) {
    engine::Scene* scene = engine::Scene::Current();
    const auto* physics = scene ? scene->GetSystem<engine::PhysicsWorld>() : nullptr;
    if (!physics) return {};
    auto colliders = physics->OverlapSphere(point, radius, layerMask);
    if (!tag.empty())
        std::erase_if(colliders,
                      [&tag](engine::Collider* c) { return !c->GetGameObject().CompareTag(tag); });
    return colliders;
}

int SceneObjectsTools::DestroyChilds(engine::Transform& from) {
    // Taken before the first Destroy; the count returned is the size of this list.
    const auto children = from.Owner().Children();
    for (engine::GameObject* child : children) engine::Destroy(child);
    return static_cast<int>(children.size());
}

}  // namespace Tovrin::Tools
