#pragma once
// The OpenGL 3.3 core backend. Needs a current context when made and whenever it is used;
// meshes and textures are uploaded on first use and freed once their last owner lets go.
#include <memory>
#include <unordered_map>

#include "engine/render/GLShadowMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class GLDevice : public RenderDevice {
public:
    // Null (logged) when the shaders cannot be built, e.g. without a context.
    static std::unique_ptr<GLDevice> Create();
    ~GLDevice() override;
    GLDevice(const GLDevice&) = delete;
    GLDevice& operator=(const GLDevice&) = delete;

    void BeginFrame(int width, int height, int screenWidth, int screenHeight) override;
    void BeginShadowPass(int size, const Mat4& viewProjection) override;
    void DrawShadowBatch(const MeshBatch& batch) override;
    void DrawShadowQuads(const QuadRun& run) override;
    void EndShadowPass() override;
    void BeginCamera(const CameraPass& pass) override;
    void DrawBatch(const MeshBatch& batch) override;
    void DrawSky(const CameraPass& pass) override;
    void DrawSilhouettes(const MeshBatch& batch) override;
    void UploadQuads(const std::vector<QuadVertex>& vertices) override;
    void DrawQuadRun(const QuadRun& run) override;
    void DrawLines(const std::vector<QuadVertex>& ends) override;
    void DrawColourFilter(Vec4 filter) override;
    void EndFrame() override;
    std::vector<std::uint8_t> ReadPixels(int width, int height) override;
    void BeginTally() override;
    void EndTally(PixelTally& into) override;

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        unsigned name = 0;
        unsigned target = 0;  // GL_TEXTURE_2D or, for a texture array, GL_TEXTURE_2D_ARRAY
        int version = -1;
        int minFilter = 0;  // the GL filter set, 0 before any
    };

    GLDevice();
    bool Valid() const;
    void SetFrameUniforms(ShaderProgram& program, const CameraPass& pass);
    void SetLightUniforms(ShaderProgram& program, const CameraPass& pass);
    // The lit meshes' program with the sun's shadows, with or without a texture read, built the
    // first time a camera needs it.
    ShaderProgram* ShadowedMeshProgram(bool textured);
    const GpuMesh& MeshFor(const Mesh& mesh);
    void BindTexture(const Texture& texture);
    void Upload(GpuTexture& gpu, const Texture& texture);
    void SetMinFilter(GpuTexture& gpu, bool mipmapped);
    void DrawInstances(const MeshBatch& batch);
    void EnsureQuadIndices(int quadCount);
    void FreeUnused();
    // The off-screen target of a scaled view, made or resized to `width` x `height`.
    void BindScaledTarget(int width, int height);

    ShaderProgram meshProgram_;
    ShaderProgram untexturedMeshProgram_;
    ShaderProgram silhouetteProgram_;
    ShaderProgram quadProgram_;
    ShaderProgram pictureProgram_;  // cut-out quads from a texture array's layers
    ShaderProgram filterProgram_;
    ShaderProgram skyProgram_;
    std::unique_ptr<ShaderProgram> shadowedMeshProgram_;
    std::unique_ptr<ShaderProgram> shadowedUntexturedMeshProgram_;
    // This camera's meshes with and without a picture: meshProgram_ and untexturedMeshProgram_
    // or, under the sun's shadows, the shadowed ones.
    ShaderProgram* litProgram_ = &meshProgram_;
    ShaderProgram* untexturedProgram_ = &untexturedMeshProgram_;
    GLShadowMap shadowMap_;
    bool shadowMapReady_ = false;  // drawn this frame
    bool trilinear_ = true;        // the preset's blending between mipmap levels
    unsigned instanceBuffer_ = 0;
    unsigned quadVao_ = 0;
    unsigned quadBuffer_ = 0;
    unsigned quadIndexBuffer_ = 0;
    int quadIndexCapacity_ = 0;
    unsigned lineVao_ = 0;
    unsigned lineBuffer_ = 0;
    unsigned emptyVao_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    int framesSinceSweep_ = 0;
    // The scaled view: colour and depth-stencil buffers, their size, and this frame's sizes.
    unsigned scaledFramebuffer_ = 0;
    unsigned scaledColour_ = 0;
    unsigned scaledDepth_ = 0;
    int scaledWidth_ = 0;
    int scaledHeight_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    // The overdraw measurement's queries: samples passing the depth test and, where the driver
    // counts them, fragment shader runs (made on first use).
    unsigned passedQuery_ = 0;
    unsigned rasterisedQuery_ = 0;
};

}  // namespace engine
