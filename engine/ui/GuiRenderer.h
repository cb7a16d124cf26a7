#pragma once
// Draws ImGui draw data with OpenGL 3.3 core or OpenGL ES 3.0: one shader, one vertex array,
// alpha blending, a scissor per command. Textures are GL names carried in ImTextureID.
// Leaves depth test, culling, blending and scissor as it found them.
#include <memory>

#include "engine/platform/GL.h"

struct ImDrawData;
struct ImFontAtlas;

namespace engine {

class GuiRenderer {
public:
    // Null (logged) when the shaders do not compile or link.
    static std::unique_ptr<GuiRenderer> Create();
    ~GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    // Uploads the atlas pixels and stores the texture in the atlas's TexID.
    void UploadFontAtlas(ImFontAtlas& atlas);
    void Render(const ImDrawData& data);

private:
    GuiRenderer(GLuint program);
    void SetUpState(const ImDrawData& data);

    GLuint program_;
    GLint projection_ = -1;
    GLint texture_ = -1;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    GLuint fontTexture_ = 0;
};

}  // namespace engine
