#pragma once
// The scene's renderer: in Present, after tweens and before the UI, it draws every enabled
// camera in ascending depth, then the full-screen colour filter. With a shadow map in the quality
// preset, the sun's depth map around the world camera's view comes first (meshes and pictures
// drawn from the sun), and that camera's lit meshes sample it. Per camera: opaque meshes as
// one instanced call per mesh, sub-mesh and material, nearest first, the sky behind them (when it
// clears to it: only the pixels they leave uncovered are shaded), their wall-vision silhouettes,
// then quad batches per texture (pictures, picture silhouettes, blob shadows, particles, labels),
// then this frame's debug lines (in the cameras that clear to the sky: world views, not overlays).
// The Null backend gathers and counts the same way but draws nothing (tests); None does no
// rendering work at all (headless runs).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class FontAtlas;

enum class RenderBackend { OpenGL, Null, None };

// How evenly frames came over the last few seconds, from the frames' real durations.
struct FramePace {
    float medianMs = 0.f;
    float p99Ms = 0.f;
    int frames = 0;  // how many the figures cover
};

// A tallied frame's pixels by pass, and how many the 3D view has.
struct FrameTally {
    int viewPixels = 0;
    std::map<std::string, PixelTally> passes;
};

// What the last Present drew.
struct RenderStats {
    int drawCalls = 0;
    int cameras = 0;
    int meshInstances = 0;
    int quads = 0;
};

class Renderer : public SceneSystem {
public:
    // OpenGL needs the window's context current; if the GPU side cannot be built the renderer
    // logs it and carries on as Null.
    Renderer(Scene& scene, RenderBackend backend);
    ~Renderer() override;

    RenderBackend Backend() const { return backend_; }
    RenderSettings& Settings() { return settings_; }
    const RenderSettings& Settings() const { return settings_; }
    const RenderQuality& Quality() const { return quality_; }
    void SetQuality(const RenderQuality& quality);
    // The drawable size in pixels (the window's, on every resize).
    void SetViewportSize(int width, int height);
    // Lets blob shadows find the ground (the physics' ray cast straight down).
    void SetGroundQuery(RenderQueue::GroundQuery query) { ground_ = std::move(query); }
    // Debug lines for this frame only: each pair of points is one segment.
    void DrawLines(const std::vector<Vec3>& segmentEnds, Vec4 colour);
    const RenderStats& Stats() const { return stats_; }
    FramePace Pace() const;
    // Counts the next frame's pixels by pass (map meshes, other meshes, sky, each quad pass, …):
    // what was rasterised and what passed the depth test. Slow: each draw waits for the GPU.
    void TallyNextFrame() { tallyNext_ = true; }
    // The last tallied frame; no passes before any.
    const FrameTally& LastTally() const { return tally_; }
    // The last frame as RGBA rows, top row first; empty with the Null backend.
    std::vector<std::uint8_t> ReadPixels() const;

    void Present() override;

private:
    float ShadowReach(const Camera& camera) const;
    // How far the camera sees: its far clip, the preset's draw distance, the fog's end.
    float ViewDistance(const Camera& camera) const;
    // Draws the sun's depth map around the world camera's view; the map's view-projection.
    Mat4 DrawSunShadows(const Camera& camera, const std::vector<class Renderable*>& renderables,
                        Vec3 sunDirection);
    void DrawCamera(const Camera& camera, const std::vector<class Renderable*>& renderables,
                    const CameraPass& base);
    // Issues one draw, counted under `pass` in a tallied frame.
    template <class Draw>
    void Tallied(const char* pass, Draw&& draw);

    Scene& scene_;
    RenderBackend backend_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<FontAtlas> fonts_;
    PictureAtlas pictures_;
    RenderSettings settings_;
    RenderQuality quality_;
    RenderQueue queue_;
    RenderQueue shadowQueue_;
    RenderQueue::GroundQuery ground_;
    std::vector<QuadVertex> lines_;
    RenderStats stats_;
    bool tallyNext_ = false;
    bool tallying_ = false;
    FrameTally tally_;
    // The real durations of the last frames drawn, oldest overwritten first.
    std::array<float, 240> frameSeconds_{};
    int framesTimed_ = 0;
    int width_ = 1280;
    int height_ = 720;
};

}  // namespace engine
