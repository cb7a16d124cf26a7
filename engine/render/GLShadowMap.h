#pragma once
// The sun's depth map on the GPU: a square depth texture with comparison on (sampled as a
// sampler2DShadow) and the programs that draw casters into it. Built on first use, so
// presets without sun shadows pay nothing, not even the shaders' compiling.
#include <memory>

#include "engine/render/ShaderProgram.h"

namespace engine {

class GLShadowMap {
public:
    GLShadowMap() = default;
    ~GLShadowMap();
    GLShadowMap(const GLShadowMap&) = delete;
    GLShadowMap& operator=(const GLShadowMap&) = delete;

    // Binds the map, `size` texels a side, as the target and clears it; false (logged once)
    // when it cannot be made.
    bool Begin(int size, const Mat4& viewProjection);
    ShaderProgram& Meshes() { return *meshes_; }
    ShaderProgram& Pictures() { return *pictures_; }
    // Cut-out pictures from the layers of a texture array.
    ShaderProgram& PictureLayers() { return *pictureLayers_; }
    // Back to the screen; the map stays bound to texture unit `unit` for the lit pass.
    void End(int unit);

private:
    bool Build();

    std::unique_ptr<ShaderProgram> meshes_;
    std::unique_ptr<ShaderProgram> pictures_;
    std::unique_ptr<ShaderProgram> pictureLayers_;
    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
    int size_ = 0;
    bool failed_ = false;
};

}  // namespace engine
