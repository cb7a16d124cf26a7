#pragma once
// A map's sky, fog and ambient light, applied to the renderer while the map is alive. The
// lobby's preview carries its map's look too; while a map is loaded, the map's look wins.
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

class MapLook : public engine::Component {
public:
    engine::RenderSettings Settings;
    // Of the looks that are on, the one with the highest priority is applied.
    int Priority = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The look that is on and ranks highest, leaving out `leaving`; null when there is none.
    MapLook* Strongest(const MapLook* leaving) const;
};
