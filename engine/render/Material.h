#pragma once
// How a mesh's surface is painted. Renderers sharing one Mesh and a material's texture, light
// and tiling are drawn together in a single instanced call, whatever their colours.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Material {
    Vec4 colour{1.f};
    std::shared_ptr<const Texture> texture;  // null: plain colour
    bool lit = true;                         // false: ambient and sun ignored, colour as is
    Vec2 tiling{1.f};                        // texture repeats across the mesh (Texture::SetRepeat)
};

}  // namespace engine
