#pragma once
// The drawing backend under the Renderer: OpenGL or nothing at all. Every Draw call issues
// exactly one draw call to the GPU, so the renderer counts draw calls by counting them.
#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// Everything a camera's drawing needs besides the geometry.
struct CameraPass {
    Mat4 view{1.f};
    Mat4 projection{1.f};
    ClearFlags clear = ClearFlags::SkyColour;
    int width = 1;
    int height = 1;
    Vec3 sunDirection{0.f, -1.f, 0.f};  // the way the light travels
    Vec3 sunColour{0.f};                // zero without a light
    RenderSettings settings;
    bool sunShadows = false;     // lit meshes sample the sun's depth map drawn this frame
    Mat4 shadowMatrix{1.f};      // world to the depth map's clip space
    float shadowDistance = 0.f;  // metres from the camera the shadows reach
    bool trilinear = true;       // mipmapped textures blend their two nearest levels
};

// What a group of draws cost in pixels: the fragments the rasteriser made of them and those
// that passed the depth test, which are the ones shaded.
struct PixelTally {
    int draws = 0;
    std::uint64_t rasterised = 0;
    std::uint64_t passed = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Starts a frame whose 3D view is `width` x `height` pixels, the drawable being
    // `screenWidth` x `screenHeight`: a smaller view is drawn off screen and scaled up at EndFrame.
    virtual void BeginFrame(int width, int height, int screenWidth, int screenHeight) = 0;
    // Before BeginFrame: the sun's depth map, `size` texels a side, seen through
    // `viewProjection`; solid meshes and cut-out pictures (their opaque texels) are drawn in it.
    virtual void BeginShadowPass(int size, const Mat4& viewProjection) = 0;
    virtual void DrawShadowBatch(const MeshBatch& batch) = 0;
    // A run of quads uploaded with UploadQuads.
    virtual void DrawShadowQuads(const QuadRun& run) = 0;
    virtual void EndShadowPass() = 0;
    // Sets the viewport and the frame's uniforms and clears as the camera asks (to the sky:
    // depth, and colour to the horizon's, which the sky keeps below the horizon).
    virtual void BeginCamera(const CameraPass& pass) = 0;
    virtual void DrawBatch(const MeshBatch& batch) = 0;
    // After the opaque meshes of a camera that clears to the sky: the sky where none covers.
    virtual void DrawSky(const CameraPass& pass) = 0;
    // Flat colours where the meshes are hidden behind what was drawn already.
    virtual void DrawSilhouettes(const MeshBatch& batch) = 0;
    // Hands over this camera's quads once, before its runs are drawn.
    virtual void UploadQuads(const std::vector<QuadVertex>& vertices) = 0;
    virtual void DrawQuadRun(const QuadRun& run) = 0;
    // Pairs of vertices, one line each.
    virtual void DrawLines(const std::vector<QuadVertex>& ends) = 0;
    // Multiplies the whole picture by the filter colour, blended in by its alpha.
    virtual void DrawColourFilter(Vec4 filter) = 0;
    // After the last camera: leaves plain GL state (no depth test or culling, alpha blending)
    // for whatever draws next, the UI.
    // Scales a smaller view up onto the screen and leaves the screen bound for the UI.
    virtual void EndFrame() = 0;
    // The picture drawn so far as RGBA rows, top row first; empty without a GPU.
    virtual std::vector<std::uint8_t> ReadPixels(int width, int height) = 0;
    // Overdraw measurement: EndTally adds the draw issued since BeginTally to `into` (waiting
    // for the GPU); without a GPU only the draw is counted.
    virtual void BeginTally() {}
    virtual void EndTally(PixelTally& into) { ++into.draws; }
};

}  // namespace engine
