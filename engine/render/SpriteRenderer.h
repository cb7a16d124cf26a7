#pragma once
// A flat picture in the world (a nextbot's face), optionally turned towards the camera. Its
// transparent pixels are holes; the rest is drawn opaque and takes part in depth. Without a
// texture nothing is drawn. It may keep a least height on screen, so it reads far away.
#include <memory>

#include "engine/render/Billboard.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteRenderer : public Renderable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<const Texture> texture)
        : texture_(std::move(texture)) {}

    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    Vec4 Colour() const { return colour_; }
    void SetColour(Vec4 colour) { colour_ = colour; }
    // World width and height before the object's scale.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    BillboardMode Mode() const { return mode_; }
    void SetMode(BillboardMode mode) { mode_ = mode; }
    // The picture's height kept to at least `share` of the screen's: far away it grows about
    // its bottom edge, so it stays standing where it stood. 0 (the default): its world size.
    void SetMinScreenHeight(float share);
    float MinScreenHeight() const { return minScreen_; }
    // How many times its world size the picture is drawn, seen from `distance` with the lens.
    float GrowthAt(float distance, float tanHalfFov) const;
    // Where the picture is drawn for a camera: its centre and half axes, growth and facing in.
    struct Placement {
        Vec3 centre;
        Vec3 halfRight;
        Vec3 halfUp;
    };
    Placement PlacedFor(const ViewPoint& view) const;
    // Wall vision: where walls hide the picture, its silhouette shows in `colour`.
    void SetSeeThrough(bool on, Vec4 colour = {1.f, 0.2f, 0.2f, 0.6f});
    bool SeeThrough() const { return seeThrough_; }

    void Submit(RenderQueue& queue) const override;
    bool CastsShadow() const override { return true; }

private:
    std::shared_ptr<const Texture> texture_;
    Vec4 colour_{1.f};
    Vec2 size_{1.f};
    BillboardMode mode_ = BillboardMode::UpAxis;
    float minScreen_ = 0.f;
    bool seeThrough_ = false;
    Vec4 seeThroughColour_{1.f, 0.2f, 0.2f, 0.6f};
};

}  // namespace engine
