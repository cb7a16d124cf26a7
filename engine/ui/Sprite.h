#pragma once
// A picture for an Image: a texture of the render layer and the part of it to show (uv with
// the origin at the top-left). No texture draws a plain colour.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<const Texture> texture;
    Vec2 uvMin{0.f, 0.f};
    Vec2 uvMax{1.f, 1.f};
};

}  // namespace engine
