/*
 * Draws ImGui's frame data with OpenGL and keeps GL copies of the textures it refers to. Render
 * sets the shared state, streams each list into one vertex and one index buffer and issues a draw
 * per visible command, choosing one of three programs by texture id: the flat one for shapes, the
 * font one for a null id and the textured one for the rest. A non-null id other than the flat one
 * is a pointer to an engine Texture, which must be alive while the frame is drawn. The font atlas
 * must be uploaded before text is drawn.
 */
#include "engine/ui/GuiRenderer.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/render/Mipmaps.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphOutline.h"
#include "engine/ui/Shapes.h"

namespace engine {

namespace {

// Written once for both GLSL 3.30 core and GLSL ES 3.00; only the version line differs.
constexpr const char* kVertexShader = R"(
uniform mat4 uProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Multiplies all four channels, so it cannot serve the font atlas, whose red channel holds
// distances rather than colour.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Shapes: the colour alone. On llvmpipe a mipmapped fetch costs more than the blend itself.
constexpr const char* kFlatFragmentShader = R"(
precision mediump float;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Asks the current context at run time; an ES context names itself in its version string. A null
// string falls back to the desktop line.
const char* VersionLine() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = version && std::strstr(version, "OpenGL ES");
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

GLuint Compile(GLenum stage, const std::string& body) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the two strings in order, and the version directive has to come before any other
    // code.
    const char* sources[] = {VersionLine(), body.c_str()};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GuiRenderer: UI shader does not compile: ", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const std::string& fragmentShader) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentShader);
    // Deleting shader 0 is ignored, so whichever stage did compile is freed without a separate
    // test.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("GuiRenderer: UI shader program does not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Uploads RGBA pixels with mipmaps: text and icons are mostly drawn smaller than baked, and
// thin strokes would otherwise drop out between samples. Each pixel reads the nearest level
// only: an element keeps one size on screen, and blending two levels doubled a software
// rasteriser's texel reads for no difference one can see.
void Upload(GLuint name, int width, int height, const void* rgba, bool repeat,
            const Mipmaps::Levels& below = {}) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Clamping stops filtering at an edge from blending in texels of the opposite edge, which a
    // repeating texture needs.
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Mipmaps::Upload(static_cast<const std::uint8_t*>(rgba), width, height, true, -1, below);
}

// Restores a capability on scope exit.
class SavedCapability {
public:
    // The previous state is read in the initialiser list, before the body changes it.
    SavedCapability(GLenum cap, bool wanted) : cap_(cap), was_(glIsEnabled(cap)) {
        if (wanted)
            glEnable(cap);
        else
            glDisable(cap);
    }
    ~SavedCapability() {
        if (was_)
            glEnable(cap_);
        else
            glDisable(cap_);
    }

private:
    GLenum cap_;
    bool was_;
};

}  // namespace

std::unique_ptr<GuiRenderer> GuiRenderer::Create() {
    const GLuint program = Link(kFragmentShader);
    // Each program is linked only if the one before succeeded, so a zero `font` covers a failure
    // at any stage. Deleting program 0 is ignored, which lets one clean-up path serve them all.
    const GLuint flat = program ? Link(kFlatFragmentShader) : 0;
    const GLuint font = flat ? Link(GlyphOutline::FragmentShader()) : 0;
    if (!font) {
        glDeleteProgram(program);
        glDeleteProgram(flat);
        return nullptr;
    }
    return std::unique_ptr<GuiRenderer>(new GuiRenderer(program, flat, font));
}

// A uniform the shader does not have gets location -1, as uTexture does in the flat program;
// SetUpState tests for that.
GuiRenderer::Program::Program(GLuint linked)
    : name(linked),
      projection(glGetUniformLocation(linked, "uProjection")),
      texture(glGetUniformLocation(linked, "uTexture")) {}

GuiRenderer::GuiRenderer(GLuint program, GLuint flat, GLuint font)
    : program_(program), flatProgram_(flat), fontProgram_(font) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The vertex array records the attribute layout and the index buffer binding, so SetUpState
    // restores both by binding it.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: colour bytes from 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
}

// The GL context must still be current here. Deleting texture 0 is ignored, so an atlas that was
// never uploaded needs no test.
GuiRenderer::~GuiRenderer() {
    for (const auto& [id, uploaded] : textures_) glDeleteTextures(1, &uploaded.name);
    glDeleteTextures(1, &fontTexture_);
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    for (const Program* program : {&program_, &flatProgram_, &fontProgram_})
        glDeleteProgram(program->name);
}

void GuiRenderer::UploadFontAtlas(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    // The name is kept across rebuilds, so a new atlas replaces the old pixels in the same GL
    // texture.
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    Upload(fontTexture_, width, height, pixels, false);
    // Text commands then carry a null id, which TextureFor resolves to the atlas and Render to the
    // font program.
    atlas.SetTexID(nullptr);
}

GLuint GuiRenderer::TextureFor(const void* id) {
    if (!id) return fontTexture_;
    const auto& texture = *static_cast<const Texture*>(id);
    Uploaded& uploaded = textures_[texture.Id()];
    if (!uploaded.name) {
        glGenTextures(1, &uploaded.name);
        // Only a weak reference is held, so this cache does not keep a texture alive;
        // ReleaseUnused watches for its expiry.
        uploaded.texture = texture.weak_from_this();
    }
    // Pixels are sent again only when the texture's version has moved since the last upload, so an
    // unchanged texture costs a lookup per command.
    if (uploaded.version != texture.Version()) {
        Upload(uploaded.name, texture.Width(), texture.Height(), texture.Pixels().data(),
               texture.Repeats(), texture.TakeLevelsBelow());
        uploaded.version = texture.Version();
    }
    return uploaded.name;
}

void GuiRenderer::ReleaseUnused() {
    // The GL texture is deleted inside the test, because erasing the entry loses its name.
    std::erase_if(textures_, [](const auto& entry) {
        if (!entry.second.texture.expired()) return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

void GuiRenderer::SetUpState(const ImDrawData& data) {
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that the target gathers coverage: half-opaque colour over an
    // empty target leaves alpha 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const ImVec2 size = data.DisplaySize;
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    // Pixels with y down onto clip space.
    const float l = data.DisplayPos.x;
    const float r = l + size.x;
    const float t = data.DisplayPos.y;
    const float b = t + size.y;
    // Stored column by column, as GL expects. For a display of 800 by 600 at the origin, y = 0
    // maps to 1 and y = 600 to -1, while x = 0 maps to -1 and x = 800 to 1.
    const float projection[16] = {
        2.f / (r - l), 0.f, 0.f, 0.f,  0.f, 2.f / (t - b),     0.f,
        0.f,           0.f, 0.f, -1.f, 0.f, (r + l) / (l - r), (t + b) / (b - t),
        0.f,           1.f};
    // The textured program comes last on purpose: it stays in use, and Render starts out assuming
    // that it is bound.
    for (const Program* program : {&flatProgram_, &fontProgram_, &program_}) {
        glUseProgram(program->name);
        glUniformMatrix4fv(program->projection, 1, GL_FALSE, projection);
        if (program->texture >= 0) glUniform1i(program->texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array; other drawing moves it.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void GuiRenderer::Render(const ImDrawData& data) {
    // An empty display would make the projection divide by zero.
    if (data.DisplaySize.x <= 0.f || data.DisplaySize.y <= 0.f) return;
    // These four switches return to their earlier state on exit. The viewport, scissor box and
    // blend functions stay as set here, so later drawing must set its own.
    const SavedCapability blend(GL_BLEND, true);
    const SavedCapability depth(GL_DEPTH_TEST, false);
    const SavedCapability cull(GL_CULL_FACE, false);
    const SavedCapability scissor(GL_SCISSOR_TEST, true);
    SetUpState(data);
    GLuint bound = program_.name;
    const float height = data.DisplaySize.y;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Both buffers are refilled for each list, so a command's index offset counts from the
        // start of its own list.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            const ImVec4 c = cmd.ClipRect;
            // An empty or inverted clip rectangle shows nothing, and a negative size would be an
            // error for glScissor.
            if (cmd.ElemCount == 0 || c.z <= c.x || c.w <= c.y) continue;
            // GL measures the scissor box from the bottom, so y is flipped: a clip from 100 to 140
            // on a display 600 high starts at 460 and is 40 high.
            glScissor(static_cast<GLint>(c.x - data.DisplayPos.x),
                      static_cast<GLint>(height - (c.w - data.DisplayPos.y)),
                      static_cast<GLsizei>(c.z - c.x), static_cast<GLsizei>(c.w - c.y));
            const bool flat = cmd.GetTexID() == FlatTexture();
            const GLuint program = flat             ? flatProgram_.name
                                   : cmd.GetTexID() ? program_.name
                                                    : fontProgram_.name;
            // Consecutive commands often share a program, so it is switched only on a change;
            // `bound` must follow each switch.
            if (program != bound) {
                glUseProgram(program);
                bound = program;
            }
            if (!flat) glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.GetTexID()));
            // The index type follows the width ImGui was built with.
            const auto type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), type,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    // Unbound so that an index buffer bound by later code does not replace the one recorded in
    // this vertex array.
    glBindVertexArray(0);
    glUseProgram(0);
    ReleaseUnused();
}

}  // namespace engine
