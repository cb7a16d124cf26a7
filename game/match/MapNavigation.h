#pragma once
// The static geometry of a loaded map as navigation sees it: builds the scene's meshes when
// the map comes to life and clears them when it goes.
#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuildInput.h"

class MapNavigation : public engine::Component {
public:
    engine::NavMeshBuildInput Input;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The map whose meshes are built now: an old map going after a new one has loaded
    // must not clear the new one's.
    static inline engine::Ref<MapNavigation> built_;
};
