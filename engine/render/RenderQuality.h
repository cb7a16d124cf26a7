#pragma once
// How much the renderer spends on a frame, set from the player's quality preset: the share of
// the screen's width and height the 3D view is drawn at (scaled up after; the UI is drawn at
// full size over it), how far the cameras see and which share of particles is drawn.
namespace engine {

struct RenderQuality {
    float renderScale = 1.f;      // 0.5 to 1
    float drawDistance = 1000.f;  // metres; a camera's own far clip when that is nearer
    int particleStride = 1;       // every n-th particle is drawn
};

}  // namespace engine
