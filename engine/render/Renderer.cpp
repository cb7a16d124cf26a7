/*
 * Draws a frame from the scene's enabled cameras, renderables and lights. Present picks the
 * cameras that can be seen, draws the sun's depth map first if it is wanted, then has DrawCamera
 * gather each view into a RenderQueue and pass the result to the device. The common pass settings
 * are built once and copied per camera, with shadow data added for the world camera alone. Draws
 * that go through Tallied can have their pixels counted, and stats_ is filled along the way.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GLDevice.h"
#include "engine/render/Light.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Renderable.h"
#include "engine/render/SunShadow.h"

namespace engine {
namespace {

// Gives the key under which a quad pass is tallied. With no default case, compilers can warn when
// a new pass is left out.
const char* TallyName(QuadPass pass) {
    switch (pass) {
        case QuadPass::Cutout:
            return "cutout";
        case QuadPass::SeeThrough:
            return "seeThrough";
        case QuadPass::Shadow:
            return "blobShadows";
        case QuadPass::Blended:
            return "blended";
        case QuadPass::Additive:
            return "additive";
        case QuadPass::Text:
            break;
    }
    return "text";
}

}  // namespace

// A device is created for each backend, None included, so device_ is never null afterwards.
// Without OpenGL fonts_ stays null, which tells renderables through the queue that text is not
// drawn.
Renderer::Renderer(Scene& scene, RenderBackend backend) : scene_(scene), backend_(backend) {
    if (backend_ == RenderBackend::OpenGL) {
        device_ = GLDevice::Create();
        if (device_)
            fonts_ = std::make_unique<FontAtlas>(FontAtlas::DefaultFonts());
        else
            backend_ = RenderBackend::Null;
    }
    if (!device_) device_ = std::make_unique<NullDevice>();
}

// Defined here because the header only forward-declares FontAtlas, and unique_ptr needs the
// complete type to delete it.
Renderer::~Renderer() = default;

// Scale and stride are brought into range: a scale of 0.3 becomes 0.5 and a stride of 0 becomes 1.
// The other fields are kept as given.
void Renderer::SetQuality(const RenderQuality& quality) {
    quality_ = quality;
    quality_.renderScale = std::clamp(quality.renderScale, 0.5f, 1.f);
    quality_.particleStride = std::max(quality.particleStride, 1);
}

// At least one pixel each way, so the aspect ratio never divides by zero when a window reports no
// size.
void Renderer::SetViewportSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void Renderer::DrawLines(const std::vector<Vec3>& segmentEnds, Vec4 colour) {
    // An unpaired last point is dropped: five points make two segments. Writing i + 1 < size also
    // keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < segmentEnds.size(); i += 2) {
        lines_.push_back({segmentEnds[i], Vec2{0.f}, colour});
        lines_.push_back({segmentEnds[i + 1], Vec2{0.f}, colour});
    }
}

std::vector<std::uint8_t> Renderer::ReadPixels() const {
    return device_->ReadPixels(width_, height_);
}

FramePace Renderer::Pace() const {
    // Until the ring has filled, only its first framesTimed_ slots hold real durations.
    const int count = std::min(framesTimed_, static_cast<int>(frameSeconds_.size()));
    if (count == 0) return {};
    std::vector<float> sorted(frameSeconds_.begin(), frameSeconds_.begin() + count);
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&sorted](int percent) {
        // With 240 frames the median is sorted entry 120 and the 99th percentile entry 237, turned
        // from seconds into milliseconds.
        return sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)] * 1000.f;
    };
    return {at(50), at(99), count};
}

void Renderer::Present() {
    stats_ = {};
    // Leaves after the reset, so None reports zero stats, and before the timing, so Pace stays
    // empty too.
    if (backend_ == RenderBackend::None) return;
    // The count runs on while the slot wraps: the 241st frame overwrites slot 0.
    frameSeconds_[static_cast<std::size_t>(framesTimed_++) % frameSeconds_.size()] =
        Time::UnscaledDeltaTime();
    // Takes the request for this frame and clears it, so one asked for while drawing waits for the
    // next frame.
    tallying_ = std::exchange(tallyNext_, false);
    std::vector<Camera*> cameras = scene_.Enabled<Camera>();
    // Stable, so cameras of equal depth keep the scene's order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    std::vector<Renderable*> renderables = scene_.Enabled<Renderable>();
    std::erase_if(renderables, [](Renderable* r) { return !r->Visible(); });

    CameraPass base;
    base.width = std::max(static_cast<int>(std::lround(width_ * quality_.renderScale)), 1);
    base.height = std::max(static_cast<int>(std::lround(height_ * quality_.renderScale)), 1);
    base.settings = settings_;
    base.trilinear = quality_.trilinear;
    // Starts a new tally, dropping the passes of the previous one.
    if (tallying_) tally_ = {base.width * base.height, {}};
    const std::vector<Light*> lights = scene_.Enabled<Light>();
    if (!lights.empty()) {
        // The first enabled light acts as the sun; further lights are not used.
        base.sunDirection = lights.front()->Direction();
        base.sunColour = lights.front()->Colour() * lights.front()->Intensity();
    }
    // Every camera covers the whole screen, so one that clears to the sky hides all below it.
    const auto lastSky = std::find_if(cameras.rbegin(), cameras.rend(), [](const Camera* c) {
        return c->Clear() == ClearFlags::SkyColour;
    });
    // A reverse iterator's base lies one past its element, hence the step back. For cameras
    // clearing sky, depth, sky, depth, drawing starts at the third. If none clears to the sky, all
    // are drawn and there is no world camera.
    const auto first = lastSky == cameras.rend() ? cameras.begin() : std::prev(lastSky.base());
    // The world's view gets the sun's shadows; overlays drawn over it (the weapon) do not.
    const Camera* world = lastSky == cameras.rend() ? nullptr : *first;
    // A sun whose colour times intensity is black lights nothing, so its depth map is not worth
    // drawing.
    const bool sunShadows = world && quality_.shadowMapSize > 0 && !lights.empty() &&
                            lights.front()->CastsShadows() && base.sunColour != Vec3(0.f);
    CameraPass shadowed = base;
    if (sunShadows) {
        shadowed.sunShadows = true;
        shadowed.shadowDistance = ShadowReach(*world);
        // The map is drawn before BeginFrame, ready for the world camera to sample.
        shadowed.shadowMatrix = DrawSunShadows(*world, renderables, base.sunDirection);
    }
    device_->BeginFrame(base.width, base.height, width_, height_);
    for (auto camera = first; camera != cameras.end(); ++camera)
        DrawCamera(**camera, renderables, *camera == world ? shadowed : base);
    if (cameras.empty()) {  // no view: only the depth cleared under the UI
        CameraPass none = base;
        none.clear = ClearFlags::DepthOnly;
        device_->BeginCamera(none);
    }
    const Vec4 filter = settings_.colourFilter;
    // A filter with zero alpha or pure white would leave the picture unchanged, so its draw is
    // skipped.
    if (filter.a > 0.f && Vec3(filter) != Vec3(1.f)) {
        Tallied("colourFilter", [&] { device_->DrawColourFilter(filter); });
        ++stats_.drawCalls;
    }
    device_->EndFrame();
    lines_.clear();
    tallying_ = false;
}

// Draws sharing a name share one entry, which the map creates on first use. Outside a tallied
// frame the draw runs directly, without the device's counting.
template <class Draw>
void Renderer::Tallied(const char* pass, Draw&& draw) {
    if (!tallying_) return draw();
    device_->BeginTally();
    draw();
    device_->EndTally(tally_.passes[pass]);
}

// A camera high over the map sees the ground from further off: the shadows reach further
// with its height (over the maps' ground level, y = 0), coarser but still there.
float Renderer::ShadowReach(const Camera& camera) const {
    constexpr float kReachPerMetreUp = 1.5f;
    const float height = std::max(camera.GetTransform().Position().y, 0.f);
    // With a shadow distance of 40, a camera 20 m up gets 40 + 1.5 * 20 = 70 m, cut to what it can
    // see. Below y = 0 the height counts as 0.
    return std::min(quality_.shadowDistance + kReachPerMetreUp * height, ViewDistance(camera));
}

// Past the end of linear fog everything is the fog's colour, which the sky takes at the
// horizon: the far clip there keeps those chunks from being drawn at all.
float Renderer::ViewDistance(const Camera& camera) const {
    float distance = std::min(camera.FarClip(), quality_.drawDistance);
    if (settings_.fogMode == FogMode::Linear)
        distance = std::min(distance, std::max(settings_.fogEnd, camera.NearClip() * 2.f));
    return distance;
}

// Gathers what casts shadows into its own queue, draws it from the sun and returns the matrix that
// Present passes on for sampling. Needs a shadowMapSize above 0, which Present checks, as the
// texel size divides by it.
Mat4 Renderer::DrawSunShadows(const Camera& camera, const std::vector<Renderable*>& renderables,
                              Vec3 sunDirection) {
    const Transform& t = camera.GetTransform();
    const float tanHalfFov = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    const SunShadow::View view{t.Position(), t.Rotation(), tanHalfFov,
                               static_cast<float>(width_) / static_cast<float>(height_),
                               camera.NearClip()};
    const SunShadow shadow =
        SunShadow::Fit(view, ShadowReach(camera), sunDirection, quality_.shadowMapSize);
    // No growth with distance (tan 0): a far face casts the shadow of its own size.
    const float texel = 2.f * shadow.radius / static_cast<float>(quality_.shadowMapSize);
    shadowQueue_.Begin({shadow.eye, shadow.rotation, shadow.viewProjection, 0.f, 1, false, texel},
                       nullptr, nullptr, &pictures_);
    // Casters are chosen by the camera's layers, not by its view, since something behind the
    // camera can still throw a shadow into the picture.
    for (Renderable* r : renderables)
        if (r->CastsShadow() && camera.Sees(r->GetGameObject().Layer())) r->Submit(shadowQueue_);
    shadowQueue_.Finish();

    device_->BeginShadowPass(quality_.shadowMapSize, shadow.viewProjection);
    for (const MeshBatch& batch : shadowQueue_.Batches())
        Tallied("sunDepth", [&] { device_->DrawShadowBatch(batch); });
    stats_.drawCalls += static_cast<int>(shadowQueue_.Batches().size());
    // The whole vertex list goes up although only cutouts are drawn, because a run's firstQuad
    // counts from the start of that list.
    device_->UploadQuads(shadowQueue_.QuadVertices());
    for (const QuadRun& run : shadowQueue_.Runs())
        if (run.pass == QuadPass::Cutout) {
            Tallied("sunDepth", [&] { device_->DrawShadowQuads(run); });
            ++stats_.drawCalls;
        }
    device_->EndShadowPass();
    return shadow.viewProjection;
}

void Renderer::DrawCamera(const Camera& camera, const std::vector<Renderable*>& renderables,
                          const CameraPass& base) {
    CameraPass pass = base;
    pass.view = camera.ViewMatrix();
    // The aspect comes from the full output size, so rounding in the scaled size does not affect
    // it. The far plane from ViewDistance also feeds the queue's culling planes, so things beyond
    // the fog's end fail InView.
    pass.projection = glm::perspective(glm::radians(camera.FieldOfView()),
                                       static_cast<float>(width_) / static_cast<float>(height_),
                                       camera.NearClip(), ViewDistance(camera));
    pass.clear = camera.Clear();
    const Transform& t = camera.GetTransform();
    queue_.Begin({t.Position(), t.Rotation(), pass.projection * pass.view,
                  std::tan(glm::radians(camera.FieldOfView()) * 0.5f), quality_.particleStride,
                  pass.sunShadows},
                 fonts_.get(), &ground_, &pictures_);
    // Gathering must end with Finish before the draws below, which read the sorted batches and the
    // runs it builds.
    for (Renderable* r : renderables)
        if (camera.Sees(r->GetGameObject().Layer())) r->Submit(queue_);
    queue_.Finish();

    device_->BeginCamera(pass);
    ++stats_.cameras;
    if (pass.clear == ClearFlags::SkyColour) ++stats_.drawCalls;  // the sky
    const bool world = pass.clear == ClearFlags::SkyColour;
    for (const MeshBatch& batch : queue_.Batches()) {
        // Only a sky-clearing camera counts as the world; there, a mesh split into chunks is
        // tallied as map and any other as meshes.
        const char* kind = !world ? "overlay" : batch.mesh->Chunks().empty() ? "meshes" : "map";
        Tallied(kind, [&] { device_->DrawBatch(batch); });
    }
    // Comes before the silhouettes and blended quads, which need a finished background to blend
    // over.
    if (world) Tallied("sky", [&] { device_->DrawSky(pass); });
    for (const MeshBatch& batch : queue_.Silhouettes())
        Tallied("silhouettes", [&] { device_->DrawSilhouettes(batch); });
    device_->UploadQuads(queue_.QuadVertices());
    for (const QuadRun& run : queue_.Runs())
        Tallied(TallyName(run.pass), [&] { device_->DrawQuadRun(run); });
    stats_.drawCalls += static_cast<int>(queue_.Batches().size() + queue_.Silhouettes().size() +
                                         queue_.Runs().size());
    stats_.meshInstances += queue_.InstanceCount();
    stats_.quads += static_cast<int>(queue_.QuadVertices().size() / 4);
    // Present starts at the last camera that clears to the sky, so at most one camera per frame
    // draws the lines.
    if (pass.clear == ClearFlags::SkyColour && !lines_.empty()) {
        Tallied("lines", [&] { device_->DrawLines(lines_); });
        ++stats_.drawCalls;
    }
}

}  // namespace engine
