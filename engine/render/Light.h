#pragma once
// The sun: a directional light shining along its object's forward axis. The renderer uses the
// one enabled earliest; ambient light is in RenderSettings.
#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    Light() { ListAs<Light>(); }

    Vec3 Colour() const { return colour_; }
    void SetColour(Vec3 colour) { colour_ = colour; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    Vec3 Direction() const { return GetTransform().Forward(); }
    // Off for a sun that only stands in for lamps under a roof: its shadows would be the roof's.
    bool CastsShadows() const { return castsShadows_; }
    void SetCastsShadows(bool on) { castsShadows_ = on; }

private:
    Vec3 colour_{1.f, 0.96f, 0.9f};
    float intensity_ = 1.f;
    bool castsShadows_ = true;
};

}  // namespace engine
