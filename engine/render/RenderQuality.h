#pragma once
// How much the renderer spends on a frame, set from the player's quality preset: the share of
// the screen's width and height the 3D view is drawn at (scaled up after; the UI is drawn at
// full size over it), how far the cameras see, which share of particles is drawn, and whether
// the sun casts real shadows from a depth map (else participants keep their blob shadows), and
// whether mipmapped textures blend between their two nearest levels (trilinear: twice the texel
// reads of a software rasteriser's costliest work, for the last softness at grazing angles).
namespace engine {

struct RenderQuality {
    float renderScale = 1.f;      // 0.5 to 1
    float drawDistance = 1000.f;  // metres; a camera's own far clip when that is nearer
    int particleStride = 1;       // every n-th particle is drawn
    int shadowMapSize = 0;        // texels a side of the sun's depth map; 0: blob shadows
    float shadowDistance = 40.f;  // metres from the camera the sun's shadows reach
    bool trilinear = true;
};

}  // namespace engine
