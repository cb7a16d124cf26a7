/*
 * Draws frames through OpenGL, keeping shader programs, shared buffers and GPU copies of meshes
 * and textures that are made on first use. A frame runs from BeginFrame to EndFrame. A shadow pass
 * has to come before the BeginCamera that uses it, because BeginCamera chooses the mesh programs
 * by whether the shadow map is ready. Quad runs refer to the vertices last given to UploadQuads,
 * so that call comes before the runs are drawn. EndFrame scales the picture to the screen where
 * the sizes differ, resets the GL state and periodically frees copies whose owners are gone.
 */
#include "engine/render/GLDevice.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/GL.h"
#include "engine/render/Mipmaps.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkyArea.h"

namespace engine {
namespace {

// At 60 frames a second this is a sweep every five seconds, so a dropped mesh or texture can hold
// GPU memory that long.
constexpr int kSweepEveryFrames = 300;
// Unit 0 belongs to the picture being drawn; a separate unit keeps BindTexture from displacing the
// shadow map.
constexpr int kShadowUnit = 1;
// Shadows fade out over the last fifth of their reach rather than stop at a line.
constexpr float kShadowFadeStart = 0.8f;

// With a buffer bound, OpenGL reads these pointer arguments as byte offsets into it.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Records the layout in the bound vertex array, reading from whatever buffer is bound to
// GL_ARRAY_BUFFER at that moment, so both must be bound first. Quads and lines share it.
void QuadAttributes() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, layer)));
}

// The view mirrors z, so outside faces wind clockwise on screen; a mirrored object's wind back.
void FrontFaces(bool mirrored) {
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

// Also turns depth writes back on, which a depth clear needs as much as a draw does.
void OpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    FrontFaces(false);
}

// Tests depth without writing it, so blended surfaces do not hide one another. A destination of
// GL_ONE adds light; GL_ONE_MINUS_SRC_ALPHA mixes by alpha.
void BlendState(GLenum depthFunc, GLenum destination) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(depthFunc);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, destination);
    glDisable(GL_CULL_FACE);
}

bool CountsFragmentShaderRuns() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (name && std::strcmp(name, "GL_ARB_pipeline_statistics_query") == 0) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<GLDevice> GLDevice::Create() {
    // glGetString gives null without a current context, so this is asked before the constructor
    // makes any GL objects.
    if (!glGetString(GL_VERSION)) {
        Log::Error("Renderer: no current OpenGL context; nothing will be drawn");
        return nullptr;
    }
    std::unique_ptr<GLDevice> device(new GLDevice());
    if (device->Valid()) return device;
    Log::Error("Renderer: the OpenGL shaders could not be built; nothing will be drawn");
    return nullptr;
}

// The variants put a prefix before both stages of the same source, so a change to the mesh or quad
// shader reaches its variants too.
GLDevice::GLDevice()
    : meshProgram_("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      untexturedMeshProgram_(
          "untextured mesh", std::string(shaders::kUntextured) + std::string(shaders::kMeshVertex),
          std::string(shaders::kUntextured) + std::string(shaders::kMeshFragment)),
      silhouetteProgram_("silhouette", shaders::kSilhouetteVertex, shaders::kSilhouetteFragment),
      quadProgram_("quad", shaders::kQuadVertex, shaders::kQuadFragment),
      pictureProgram_("picture",
                      std::string(shaders::kPictureLayers) + std::string(shaders::kQuadVertex),
                      std::string(shaders::kPictureLayers) + std::string(shaders::kQuadFragment)),
      filterProgram_("colour filter", shaders::kFilterVertex, shaders::kFilterFragment),
      skyProgram_("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
    if (!Valid()) return;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glGenBuffers(1, &quadIndexBuffer_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    QuadAttributes();
    // The element buffer binding is stored in the vertex array, so it is made while quadVao_ is
    // bound. EnsureQuadIndices relies on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineBuffer_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    QuadAttributes();
    // The core profile needs some vertex array bound even for draws that read no attributes, as
    // the sky and the colour filter do.
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);
    for (ShaderProgram* program : {&meshProgram_, &quadProgram_, &pictureProgram_}) {
        // Sampler units are kept by the program, so setting them once here is enough.
        program->Use();
        program->Set("uTexture", 0);
    }
}

// The context the objects were made in must still be current. Deleting name 0 is ignored by
// OpenGL, so objects that were not needed take no check.
GLDevice::~GLDevice() {
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.name);
    const GLuint buffers[] = {instanceBuffer_, quadBuffer_, quadIndexBuffer_, lineBuffer_};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {quadVao_, lineVao_, emptyVao_};
    glDeleteVertexArrays(3, arrays);
    const GLuint renderbuffers[] = {scaledColour_, scaledDepth_};
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteFramebuffers(1, &scaledFramebuffer_);
    const GLuint queries[] = {passedQuery_, rasterisedQuery_};
    glDeleteQueries(2, queries);
}

void GLDevice::BeginFrame(int width, int height, int screenWidth, int screenHeight) {
    // A new frame starts on the unshadowed programs, whatever the last camera chose.
    litProgram_ = &meshProgram_;
    untexturedProgram_ = &untexturedMeshProgram_;
    frameWidth_ = width;
    frameHeight_ = height;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    // At equal sizes the frame goes straight to the framebuffer already bound. EndFrame makes the
    // same comparison to decide whether to copy.
    if (width == screenWidth && height == screenHeight) return;
    BindScaledTarget(width, height);
}

// The target is made on the first frame that needs it and its storage replaced only when the size
// changes, so a steady 1280x720 frame on a 1920x1080 screen allocates once.
void GLDevice::BindScaledTarget(int width, int height) {
    if (!scaledFramebuffer_) {
        glGenFramebuffers(1, &scaledFramebuffer_);
        glGenRenderbuffers(1, &scaledColour_);
        glGenRenderbuffers(1, &scaledDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer_);
    if (width != scaledWidth_ || height != scaledHeight_) {
        glBindRenderbuffer(GL_RENDERBUFFER, scaledColour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
        // Stencil is needed as well as depth, since DrawQuadRun marks pictures in it.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  scaledColour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  scaledDepth_);
        scaledWidth_ = width;
        scaledHeight_ = height;
    }
}

// The shadowed programs are left out: they are built later, and if they fail BeginCamera falls
// back to the unshadowed ones.
bool GLDevice::Valid() const {
    return meshProgram_.Valid() && untexturedMeshProgram_.Valid() && silhouetteProgram_.Valid() &&
           quadProgram_.Valid() && pictureProgram_.Valid() && filterProgram_.Valid() &&
           skyProgram_.Valid();
}

// Leaves the program in use, so callers can go on to set further uniforms on it.
void GLDevice::SetFrameUniforms(ShaderProgram& program, const CameraPass& pass) {
    const RenderSettings& s = pass.settings;
    program.Use();
    program.Set("uView", pass.view);
    program.Set("uProjection", pass.projection);
    program.Set("uFogMode", static_cast<int>(s.fogMode));
    program.Set("uFogColour", s.fogColour);
    program.Set("uFogParams", Vec3(s.fogDensity, s.fogStart, s.fogEnd));
}

void GLDevice::SetLightUniforms(ShaderProgram& program, const CameraPass& pass) {
    SetFrameUniforms(program, pass);
    // The direction must not be zero, as normalising a zero vector gives NaN.
    program.Set("uSunDirection", glm::normalize(pass.sunDirection));
    program.Set("uSunColour", pass.sunColour);
    program.Set("uAmbient", pass.settings.ambientColour);
    program.Set("uGroundAmbient", pass.settings.groundAmbientColour);
}

// Builds the variant on first request, so a run without shadows does not compile it. A failed
// program is kept as well, so it is not rebuilt every frame, and null tells the caller to do
// without.
ShaderProgram* GLDevice::ShadowedMeshProgram(bool textured) {
    std::unique_ptr<ShaderProgram>& program =
        textured ? shadowedMeshProgram_ : shadowedUntexturedMeshProgram_;
    if (!program) {
        std::string defines(shaders::kSunShadows);
        if (!textured) defines += shaders::kUntextured;
        program = std::make_unique<ShaderProgram>(
            textured ? "mesh with sun shadows" : "untextured mesh with sun shadows",
            defines + std::string(shaders::kMeshVertex),
            defines + std::string(shaders::kMeshFragment));
        program->Use();
        program->Set("uTexture", 0);
        program->Set("uShadowMap", kShadowUnit);
    }
    return program->Valid() ? program.get() : nullptr;
}

// Prepares the target and the programs for one camera's draws. It comes after the shadow pass,
// whose result it reads.
void GLDevice::BeginCamera(const CameraPass& pass) {
    trilinear_ = pass.trilinear;
    glViewport(0, 0, pass.width, pass.height);
    // glClear obeys the depth mask, and blended draws of an earlier camera leave that off, so it
    // is restored before clearing.
    OpaqueState();
    glStencilMask(0xFF);  // a clear writes only the stencil bits the mask lets through
    // ClearFlags::Nothing matches neither branch, so this camera draws over the colour and depth
    // of the one before.
    if (pass.clear == ClearFlags::SkyColour) {
        const Vec3 horizon = pass.settings.horizonColour;
        glClearColor(horizon.r, horizon.g, horizon.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (pass.clear == ClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    SetFrameUniforms(quadProgram_, pass);
    SetFrameUniforms(pictureProgram_, pass);
    silhouetteProgram_.Use();
    silhouetteProgram_.Set("uView", pass.view);
    silhouetteProgram_.Set("uProjection", pass.projection);
    litProgram_ = &meshProgram_;
    untexturedProgram_ = &untexturedMeshProgram_;
    if (pass.sunShadows && shadowMapReady_) {
        ShaderProgram* shadowed = ShadowedMeshProgram(true);
        ShaderProgram* shadowedUntextured = ShadowedMeshProgram(false);
        // Both or neither: otherwise textured meshes could show shadows that untextured ones lack,
        // and the loop below judges both programs by litProgram_ alone.
        if (shadowed && shadowedUntextured) {
            litProgram_ = shadowed;
            untexturedProgram_ = shadowedUntextured;
        }
    }
    for (ShaderProgram* program : {litProgram_, untexturedProgram_}) {
        SetLightUniforms(*program, pass);
        // The plain programs are not given the shadow uniforms.
        if (litProgram_ == &meshProgram_) continue;
        program->Set("uShadowMatrix", pass.shadowMatrix);
        // With a shadow distance of 50 the fade runs from 40 to 50.
        program->Set("uShadowReach",
                     Vec2(pass.shadowDistance * kShadowFadeStart, pass.shadowDistance));
    }
}

void GLDevice::BeginShadowPass(int size, const Mat4& viewProjection) {
    // If the map cannot be begun, the shadow draws and EndShadowPass do nothing, and BeginCamera
    // keeps to the unshadowed programs.
    shadowMapReady_ = shadowMap_.Begin(size, viewProjection);
}

void GLDevice::DrawShadowBatch(const MeshBatch& batch) {
    // Shares DrawInstances with the visible passes, so a mesh first met here is uploaded here and
    // reused later.
    if (!shadowMapReady_) return;
    shadowMap_.Meshes().Use();
    DrawInstances(batch);
}

// Reads the same vertices as DrawQuadRun, so UploadQuads must have run before the shadow pass.
void GLDevice::DrawShadowQuads(const QuadRun& run) {
    if (!shadowMapReady_) return;
    if (run.texture->IsArray())
        shadowMap_.PictureLayers().Use();
    else
        shadowMap_.Pictures().Use();
    BindTexture(*run.texture);
    glBindVertexArray(quadVao_);
    glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                   Offset(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
}

void GLDevice::EndShadowPass() {
    if (shadowMapReady_) shadowMap_.End(kShadowUnit);
}

// On the far plane behind the depth drawn so far, above the horizon: below it the camera's
// clear left the horizon's colour, which is what the sky shows there.
void GLDevice::DrawSky(const CameraPass& pass) {
    glEnable(GL_DEPTH_TEST);
    // Cleared depth equals the far plane, so the test has to accept a tie for the sky to show.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const Mat4 inverse = glm::inverse(pass.projection * pass.view);
    // The last column of the inverse view is the camera's position in the world.
    const std::vector<Vec2> area = SkyArea::AboveHorizon(inverse, Vec3(glm::inverse(pass.view)[3]));
    if (area.empty()) return;
    skyProgram_.Use();
    skyProgram_.Set("uCorners", area);
    skyProgram_.Set("uInverseViewProjection", inverse);
    skyProgram_.Set("uCamera", Vec3(glm::inverse(pass.view)[3]));
    skyProgram_.Set("uZenith", pass.settings.skyColour);
    skyProgram_.Set("uHorizon", pass.settings.horizonColour);
    skyProgram_.Set("uSunDirection", glm::normalize(pass.sunDirection));
    skyProgram_.Set("uSunColour", pass.sunColour);
    glBindVertexArray(emptyVao_);
    // The fan joins the corners in their given order, with the first shared by the triangles: five
    // corners make three.
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(area.size()));
    OpaqueState();
}

// Uploads a mesh once per id and returns the stored copy from then on, so changes to its vertices
// or indices after the first draw do not reach the GPU.
const GLDevice::GpuMesh& GLDevice::MeshFor(const Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(mesh.Id());
    GpuMesh& gpu = it->second;
    if (!added) return gpu;
    // A weak reference, so the cache does not keep the mesh alive. A mesh not held by a shared_ptr
    // counts as expired at once, and its copy is dropped at the next sweep.
    gpu.owner = mesh.weak_from_this();
    gpu.indexCount = static_cast<int>(mesh.Indices().size());
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const std::pair<GLint, std::size_t> layout[] = {{3, offsetof(Vertex, position)},
                                                    {3, offsetof(Vertex, normal)},
                                                    {2, offsetof(Vertex, uv)},
                                                    {4, offsetof(Vertex, colour)}};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, layout[i].first, GL_FLOAT, GL_FALSE, stride,
                              Offset(layout[i].second));
    }
    // Per-instance model matrix (four columns) and tint, from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr auto instanceStride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint i = 0; i < 5; ++i) {
        // A matrix takes four locations, so the columns sit at 4 to 7 and the tint at 8. Column 2
        // starts two Vec4s, or 32 bytes, into the model.
        const GLuint location = 4 + i;
        const std::size_t offset = i < 4 ? offsetof(InstanceData, model) + i * sizeof(Vec4)
                                         : offsetof(InstanceData, colour);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, instanceStride, Offset(offset));
        // A divisor of 1 steps the attribute once per instance rather than once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    // Unbound so that a later element buffer binding is not recorded in this mesh's array.
    glBindVertexArray(0);
    return gpu;
}

// Leaves the texture bound on unit 0, making its GPU copy on first use and uploading again when
// its version has changed.
void GLDevice::BindTexture(const Texture& texture) {
    auto [it, added] = textures_.try_emplace(texture.Id());
    GpuTexture& gpu = it->second;
    if (added) {
        gpu.owner = texture.weak_from_this();
        gpu.target = texture.IsArray() ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
        glGenTextures(1, &gpu.name);
    }
    // Binding acts on the active unit, so unit 0 is chosen first in case another was left active.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(gpu.target, gpu.name);
    if (gpu.version != texture.Version()) Upload(gpu, texture);
    SetMinFilter(gpu, texture.Mipmapped());
}

// The texture must be bound to the active unit, as BindTexture leaves it, because the parameter
// calls act on whatever is bound there.
void GLDevice::Upload(GpuTexture& gpu, const Texture& texture) {
    gpu.version = texture.Version();
    // Tiled floors seen at grazing angles and faces seen far away both shrink: with mipmaps
    // neither shimmers nor breaks up.
    if (texture.IsArray())
        Mipmaps::UploadLayers(texture.Pixels().data(), texture.Width(), texture.Height(),
                              texture.Layers(), texture.Mipmapped());
    else
        Mipmaps::Upload(texture.Pixels().data(), texture.Width(), texture.Height(),
                        texture.Mipmapped(), texture.FilledRows(), texture.TakeLevelsBelow());
    glTexParameteri(gpu.target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps filtering at one edge from mixing in texels of the opposite edge.
    const GLint wrap = texture.Repeats() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(gpu.target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(gpu.target, GL_TEXTURE_WRAP_T, wrap);
}

// Set again only when the texture's mipmaps or the preset's blending between levels change.
void GLDevice::SetMinFilter(GpuTexture& gpu, bool mipmapped) {
    // A mipmap filter on a texture without its smaller levels makes it incomplete, and it would
    // not sample properly, so plain linear is used unless the texture is mipmapped.
    GLint filter = GL_LINEAR;
    if (mipmapped) filter = trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    if (gpu.minFilter == filter) return;
    gpu.minFilter = filter;
    glTexParameteri(gpu.target, GL_TEXTURE_MIN_FILTER, filter);
}

// The caller must already have chosen the program and depth state. Mesh, silhouette and shadow
// passes all end here.
void GLDevice::DrawInstances(const MeshBatch& batch) {
    FrontFaces(batch.mirrored);
    const GpuMesh& gpu = MeshFor(*batch.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole buffer for each batch. Draws already issued keep the old contents, so one
    // buffer can serve batch after batch.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.instances.size() * sizeof(InstanceData)),
                 batch.instances.data(), GL_STREAM_DRAW);
    // Bound after MeshFor, which leaves no vertex array bound when it has just uploaded.
    glBindVertexArray(gpu.vao);
    if (!batch.ranges.empty()) {
        // The chunks in view of a map: one call for all of them.
        std::vector<GLsizei> counts;
        std::vector<const void*> starts;
        for (const SubMesh& range : batch.ranges) {
            counts.push_back(range.indexCount);
            starts.push_back(
                Offset(static_cast<std::size_t>(range.firstIndex) * sizeof(std::uint32_t)));
        }
        // This call is not instanced, so the per-instance attributes stay at the first entry: a
        // batch with ranges is drawn once, with instances[0].
        glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, starts.data(),
                            static_cast<GLsizei>(counts.size()));
        return;
    }
    // A negative subMesh means the whole mesh. Any other value must be a valid index, as it is not
    // checked here.
    SubMesh range{0, gpu.indexCount};
    if (batch.subMesh >= 0)
        range = batch.mesh->SubMeshes()[static_cast<std::size_t>(batch.subMesh)];
    // Index offsets are in bytes: a range starting at index 300 begins at byte 1200.
    glDrawElementsInstanced(
        GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
        Offset(static_cast<std::size_t>(range.firstIndex) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(batch.instances.size()));
}

void GLDevice::DrawBatch(const MeshBatch& batch) {
    // Resets the winding to unmirrored, so it must precede DrawInstances, which sets it for a
    // mirrored batch.
    OpaqueState();
    const Texture* texture = batch.material->texture.get();
    ShaderProgram& program = texture ? *litProgram_ : *untexturedProgram_;
    program.Use();
    program.Set("uLit", batch.material->lit ? 1 : 0);
    if (texture) {
        program.Set("uTiling", batch.material->tiling);
        BindTexture(*texture);
    }
    DrawInstances(batch);
}

void GLDevice::DrawSilhouettes(const MeshBatch& batch) {
    // GL_GREATER passes where the mesh lies behind the depth already drawn, so the silhouette
    // shows through what hides it. The solid scene must therefore be drawn first.
    BlendState(GL_GREATER, GL_ONE_MINUS_SRC_ALPHA);
    // BlendState turns culling off; with it off, the far side of a closed mesh would blend over
    // the near side and darken or thicken the silhouette.
    glEnable(GL_CULL_FACE);
    silhouetteProgram_.Use();
    DrawInstances(batch);
}

void GLDevice::EnsureQuadIndices(int quadCount) {
    if (quadCount <= quadIndexCapacity_) return;
    // At least doubles, so a slowly rising count does not rebuild the buffer each time: with room
    // for 100, asking for 101 gives 200 and asking for 250 gives 250.
    quadIndexCapacity_ = std::max(quadCount, quadIndexCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(quadIndexCapacity_) * 6);
    // Two triangles per quad, with its vertices in order round the edge: quad 2 becomes 8, 9, 10
    // and 8, 10, 11. The pattern does not depend on the vertices, so it is rebuilt only to grow.
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(quadIndexCapacity_); ++q)
        indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    // Binding the array brings back its element buffer, which is the one filled next.
    glBindVertexArray(quadVao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

// Takes four vertices per quad and replaces the previous upload, so a run's firstQuad counts from
// the start of the latest list.
void GLDevice::UploadQuads(const std::vector<QuadVertex>& vertices) {
    if (vertices.empty()) return;
    EnsureQuadIndices(static_cast<int>(vertices.size() / 4));
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                 vertices.data(), GL_STREAM_DRAW);
}

void GLDevice::DrawQuadRun(const QuadRun& run) {
    ShaderProgram& program = run.texture->IsArray() ? pictureProgram_ : quadProgram_;
    program.Use();
    program.Set("uSilhouette", run.pass == QuadPass::SeeThrough ? 1 : 0);
    program.Set("uAdditive", run.pass == QuadPass::Additive ? 1 : 0);
    // Cutouts write depth, so their faint pixels have to be dropped or they would hide what lies
    // behind. The other passes write none and can keep soft edges.
    program.Set("uAlphaCut", run.pass == QuadPass::Cutout ? 0.5f : 0.004f);
    // A picture in the world marks its pixels in the stencil; names never cover them, even
    // a nearer participant's name in front of a nextbot's face. The other passes leave the
    // stencil alone, and only pictures write it: llvmpipe tests depth before running a shader
    // that may discard only where the stencil is not written.
    const bool marks = run.pass == QuadPass::Cutout;
    if (marks || run.pass == QuadPass::Text)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    glStencilMask(marks ? 0xFF : 0x00);
    // Text passes where the stencil is not 1, so cutout pictures must be drawn before the names
    // they are to keep clear of.
    glStencilFunc(run.pass == QuadPass::Text ? GL_NOTEQUAL : GL_ALWAYS, 1, 0xFF);
    // The last operation applies only when the depth test passes too, so the part of a picture
    // behind a wall leaves no mark.
    glStencilOp(GL_KEEP, GL_KEEP, marks ? GL_REPLACE : GL_KEEP);
    switch (run.pass) {
        case QuadPass::Cutout:
            OpaqueState();
            // Undoes part of OpaqueState, so a flat picture can be seen from both sides.
            glDisable(GL_CULL_FACE);
            break;
        case QuadPass::SeeThrough:
            // Passes only behind the depth already drawn, like DrawSilhouettes.
            BlendState(GL_GREATER, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case QuadPass::Additive:
            // Adding gives the same sum in any order, so these quads do not depend on being
            // sorted.
            BlendState(GL_LEQUAL, GL_ONE);
            break;
        default:
            BlendState(GL_LEQUAL, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
    BindTexture(*run.texture);
    glBindVertexArray(quadVao_);
    glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                   Offset(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
}

// Takes vertices in pairs, one line per pair. Lines have a buffer of their own, so the quads
// uploaded for the frame stay intact.
void GLDevice::DrawLines(const std::vector<QuadVertex>& ends) {
    BlendState(GL_LEQUAL, GL_ONE_MINUS_SRC_ALPHA);
    quadProgram_.Use();
    quadProgram_.Set("uSilhouette", 0);
    quadProgram_.Set("uAdditive", 0);
    quadProgram_.Set("uAlphaCut", 0.f);
    // The quad program is reused for lines, so it is given a plain white texture.
    BindTexture(*Texture::White());
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ends.size() * sizeof(QuadVertex)),
                 ends.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(ends.size()));
}

void GLDevice::DrawColourFilter(Vec4 filter) {
    // With the depth test off depth is not written either, so the filter covers the view whatever
    // was drawn before.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Destination times source: the filter multiplies what is on screen.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    filterProgram_.Use();
    // A channel of 1 leaves the picture alone; 0.5 turns 0.8 into 0.4.
    filterProgram_.Set("uFilter", filter);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GLDevice::EndFrame() {
    glDisable(GL_STENCIL_TEST);
    if (frameWidth_ != screenWidth_ || frameHeight_ != screenHeight_) {
        // Copies colour alone, stretched with linear filtering; depth and stencil stay in the
        // scaled target.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, screenWidth_, screenHeight_,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // Rebinds both the read and the draw side, so what follows, ReadPixels included, works on
        // the screen's framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenWidth_, screenHeight_);
    }
    // From here the state is set for flat blended drawing, with no depth test or culling, so
    // nothing of the scene's state carries over to later drawing in this context.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    // The map counts for one frame: a frame without a shadow pass is drawn unshadowed rather than
    // with old shadows.
    shadowMapReady_ = false;
    if (++framesSinceSweep_ >= kSweepEveryFrames) FreeUnused();
}

// Deletes the GPU copies of meshes and textures whose last shared_ptr is gone. It makes GL calls,
// so the context must be current.
void GLDevice::FreeUnused() {
    framesSinceSweep_ = 0;
    std::erase_if(meshes_, [](const auto& entry) {
        const GpuMesh& gpu = entry.second;
        if (!gpu.owner.expired()) return false;
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
        return true;
    });
    std::erase_if(textures_, [](const auto& entry) {
        if (!entry.second.owner.expired()) return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

// Reads the framebuffer bound at the time and returns tightly packed RGBA rows, top row first.
std::vector<std::uint8_t> GLDevice::ReadPixels(int width, int height) {
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // OpenGL's first row is the bottom one, so rows are copied in reverse: with a height of 3,
    // output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[(height - 1 - y) * row], row, &topDown[y * row]);
    return topDown;
}

// Starts counting the pixels of the draws up to EndTally. Calls must be paired and not nested,
// since OpenGL allows one active query per target.
void GLDevice::BeginTally() {
    if (!passedQuery_) {
        glGenQueries(1, &passedQuery_);
        // Without the extension the name stays 0, and both tally methods then skip the shader
        // count.
        if (CountsFragmentShaderRuns()) glGenQueries(1, &rasterisedQuery_);
    }
    glBeginQuery(GL_SAMPLES_PASSED, passedQuery_);
    if (rasterisedQuery_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, rasterisedQuery_);
}

void GLDevice::EndTally(PixelTally& into) {
    ++into.draws;
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 count = 0;
    // Waits until the GPU has finished the counted draws, so tallying slows the frame it measures.
    glGetQueryObjectui64v(passedQuery_, GL_QUERY_RESULT, &count);
    into.passed += count;
    if (!rasterisedQuery_) return;
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    glGetQueryObjectui64v(rasterisedQuery_, GL_QUERY_RESULT, &count);
    // Where the shader count is not available, `rasterised` keeps its earlier value while `draws`
    // and `passed` still grow.
    into.rasterised += count;
}

}  // namespace engine
