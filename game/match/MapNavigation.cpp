/*
 * Turns a map's stored geometry into the scene's navigation meshes on enable and clears them on
 * destroy, unless another map has built since.
 */
#include "game/match/MapNavigation.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/Navigation.h"

void MapNavigation::OnEnable() {
    auto* navigation = GetScene().GetSystem<engine::Navigation>();
    if (!navigation) {
        engine::Log::Error("no navigation in the scene: ", GetGameObject().Name(),
                           " has no navigation meshes");
        return;
    }
    // The boxes are in the map's space; the map may stand anywhere.
    engine::NavMeshBuildInput world = Input;
    // `world` is a copy: `Input` stays in the map's space, so enabling again does not move it
    // twice.
    const engine::Transform& t = GetTransform();
    for (auto& v : world.vertices) v = t.TransformPoint(v);
    for (auto& volume : world.volumes) {
        volume.center = t.TransformPoint(volume.center);
        // The map's rotation goes on the left, turning a volume already rotated within the map.
        volume.rotation = t.Rotation() * volume.rotation;
    }
    navigation->Build(world);
    built_ = this;
}

void MapNavigation::OnDestroy() {
    if (built_ != this) return;
    if (auto* navigation = GetScene().GetSystem<engine::Navigation>()) navigation->Clear();
}
