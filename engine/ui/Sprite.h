#pragma once
// A picture for an Image: a GL texture name and the part of it to show. Texture 0 draws a
// plain colour. The render layer (or a test) makes the textures; the UI only samples them.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    unsigned texture = 0;
    Vec2 uvMin{0.f, 0.f};  // top-left of the picture in the texture
    Vec2 uvMax{1.f, 1.f};
    Vec2 pixelSize{0.f};
};

}  // namespace engine
