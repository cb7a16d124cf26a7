/*
 * Lets code written against RenderDevice run with no graphics at all, since the drawing calls do
 * nothing and reading back yields an empty picture.
 */
#pragma once
// The headless backend: accepts every call and touches no GPU.
#include "engine/render/RenderDevice.h"

namespace engine {

// BeginTally and EndTally are inherited, so a tally still counts its draws while its pixel figures
// stay unchanged.
class NullDevice : public RenderDevice {
public:
    void BeginCamera(const CameraPass&) override {}
    void DrawBatch(const MeshBatch&) override {}
    void DrawSky(const CameraPass&) override {}
    void DrawSilhouettes(const MeshBatch&) override {}
    void UploadQuads(const std::vector<QuadVertex>&) override {}
    void DrawQuadRun(const QuadRun&) override {}
    void DrawLines(const std::vector<QuadVertex>&) override {}
    void DrawColourFilter(Vec4) override {}
    void BeginFrame(int, int, int, int) override {}
    void BeginShadowPass(int, const Mat4&) override {}
    void DrawShadowBatch(const MeshBatch&) override {}
    void DrawShadowQuads(const QuadRun&) override {}
    void EndShadowPass() override {}
    void EndFrame() override {}
    std::vector<std::uint8_t> ReadPixels(int, int) override { return {}; }
};

}  // namespace engine
