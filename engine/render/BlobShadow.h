#pragma once
// A soft dark disc on the ground under a participant. With the renderer's ground query set,
// it lies where a ray straight down from the object hits and fades with the height; without
// one it lies flat at the object's own position (put it at the feet). Where the sun casts real
// shadows from a depth map the blob is not drawn.
#include "engine/render/Renderable.h"

namespace engine {

class BlobShadow : public Renderable {
public:
    float Radius() const { return radius_; }
    void SetRadius(float metres) { radius_ = metres; }
    float Opacity() const { return opacity_; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    // Above this height over the ground the shadow has faded out.
    float FadeHeight() const { return fadeHeight_; }
    void SetFadeHeight(float metres) { fadeHeight_ = metres; }

    void Submit(RenderQueue& queue) const override;

private:
    float radius_ = 0.5f;
    float opacity_ = 0.5f;
    float fadeHeight_ = 6.f;
};

}  // namespace engine
