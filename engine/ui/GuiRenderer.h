#pragma once
// Draws ImGui draw data with OpenGL 3.3 core or OpenGL ES 3.0: one vertex array, alpha
// blending, a scissor per command. A texture id is the render layer's Texture (copied to the
// GPU on first use and whenever its pixels change), null for the font atlas (drawn by the
// font shader, which also draws outlines: GlyphOutline.h), or FlatTexture (Shapes.h) for plain
// colour, drawn by a shader that samples nothing.
// Leaves depth test, culling, blending and scissor as it found them.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/platform/GL.h"

struct ImDrawData;
struct ImFontAtlas;

namespace engine {
class Texture;
}

namespace engine {

class GuiRenderer {
public:
    // Null (logged) when the shaders do not compile or link.
    static std::unique_ptr<GuiRenderer> Create();
    ~GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    // Uploads the atlas pixels; the atlas's TexID stays null.
    void UploadFontAtlas(ImFontAtlas& atlas);
    void Render(const ImDrawData& data);

private:
    // A texture's GPU copy, and the pixels' version it holds.
    struct Uploaded {
        GLuint name = 0;
        int version = -1;
        std::weak_ptr<const Texture> texture;
    };

    // A linked program and where its uniforms are.
    struct Program {
        explicit Program(GLuint linked);
        GLuint name;
        GLint projection;
        GLint texture;  // -1 for the flat shader, which samples nothing
    };

    GuiRenderer(GLuint program, GLuint flatProgram, GLuint fontProgram);
    void SetUpState(const ImDrawData& data);
    GLuint TextureFor(const void* id);
    // Frees the GPU copies of textures nobody holds any more.
    void ReleaseUnused();

    Program program_;
    Program flatProgram_;
    Program fontProgram_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    GLuint fontTexture_ = 0;
    std::unordered_map<std::uint64_t, Uploaded> textures_;
};

}  // namespace engine
