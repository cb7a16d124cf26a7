#pragma once
// A map's sky, fog and ambient light, applied to the renderer while the map is alive.
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

class MapLook : public engine::Component {
public:
    engine::RenderSettings Settings;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
