#pragma once
// A line of text in the world (a participant's nickname), centred on its object and, unless
// told otherwise, turned to face the camera. Drawn after the rest of the scene, far to near,
// with a dark drop shadow; walls in front still hide it. It may keep its height on screen
// within a range (readable far away, not huge up close) and fade out with distance.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Billboard.h"
#include "engine/render/Renderable.h"

namespace engine {

class SpriteRenderer;

class TextLabel : public Renderable {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text, Vec4 colour = Vec4{1.f})
        : text_(std::move(text)), colour_(colour) {}

    // UTF-8.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Vec4 Colour() const { return colour_; }
    void SetColour(Vec4 colour) { colour_ = colour; }
    // Height of a line in world units before the object's scale.
    float Size() const { return size_; }
    void SetSize(float size) { size_ = size; }
    // FaceCamera by default; None keeps the object's rotation (its forward points away from
    // the reader).
    BillboardMode Mode() const { return mode_; }
    void SetMode(BillboardMode mode) { mode_ = mode; }
    // The line's height as a share of the picture's: grown or shrunk into [min, max], its
    // bottom on the object's point; 0, 0 (the default) keeps its world size, centred.
    void SetScreenHeight(float min, float max);
    // Fully shown up to `start` metres from the camera, gone from `end` (0, 0: never fades).
    void SetFade(float start, float end);
    // The line's world height and opacity seen from `distance` with the given lens.
    float HeightAt(float distance, float tanHalfFov) const;
    float OpacityAt(float distance) const;
    // Keeps the line clear above `picture` as each camera draws it (a face that grows far
    // away): its point goes up to a fifth of a line over the picture's top edge when that is
    // higher than the object's own. Set on an instance: a template's clone keeps the template's.
    void StandAbove(const SpriteRenderer* picture);
    // The point the line stands on for `view`.
    Vec3 PointFor(const ViewPoint& view) const;

    void Submit(RenderQueue& queue) const override;

private:
    std::string text_;
    Vec4 colour_{1.f};
    float size_ = 0.4f;
    BillboardMode mode_ = BillboardMode::FaceCamera;
    float minScreen_ = 0.f;
    float maxScreen_ = 0.f;
    float fadeStart_ = 0.f;
    float fadeEnd_ = 0.f;
    Ref<const SpriteRenderer> picture_;
};

}  // namespace engine
