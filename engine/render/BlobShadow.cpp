/*
 * Submits one horizontal shadow quad, skipping it when sun shadows are on, the ground query misses
 * or the fade reaches zero.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

namespace engine {

void BlobShadow::Submit(RenderQueue& queue) const {
    if (queue.View().sunShadows) return;
    const Vec3 position = GetTransform().Position();
    Vec3 ground = position;
    float fade = 1.f;
    if (const RenderQueue::GroundQuery* query = queue.Ground(); query && *query) {
        const std::optional<Vec3> hit = (*query)(position);
        if (!hit) return;
        ground = *hit;
        // At 1.5 above the ground with a fade height of 6, fade is 0.75, so an opacity of 0.5
        // draws at 0.375.
        fade = std::clamp(1.f - (position.y - hit->y) / fadeHeight_, 0.f, 1.f);
    }
    if (fade <= 0.f) return;
    // Lifted a little so it does not fight the ground for depth.
    queue.AddQuad(QuadPass::Shadow, *Texture::SoftDisc(), ground + kUp * 0.03f, kRight * radius_,
                  kForward * radius_, {0.f, 0.f, 1.f, 1.f}, {0.f, 0.f, 0.f, opacity_ * fade});
}

}  // namespace engine
