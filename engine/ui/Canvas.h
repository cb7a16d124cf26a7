#pragma once
// The root of a widget tree. Its children are laid out in canvas units: a reference screen
// of 1920 x 1080 scaled to the real screen by its width, its height, or a blend of the two.
// Canvases draw in hierarchy order, later ones on top.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas& other)
        : Component(other), reference_(other.reference_), match_(other.match_) {}
    ~Canvas() override;

    // The canvases of `scene` that are enabled and active, in hierarchy order.
    static std::vector<Canvas*> Live(const Scene& scene);
    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 size) { reference_ = size; }
    // 0 follows the screen width, 1 the height; between blends them logarithmically.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = glm::clamp(match, 0.f, 1.f); }

    // Screen pixels per canvas unit, for the current Screen size.
    float ScaleFactor() const;
    // The whole screen in canvas units, origin bottom-left.
    UiRect Rect() const;
    // Canvas units (origin bottom-left, y up) to screen pixels (origin top-left, y down).
    Vec2 ToScreen(Vec2 canvasPoint) const;
    Vec2 ToCanvas(Vec2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Every live canvas of every scene, so the UI never walks the 3D scene to find them.
    static inline std::vector<Canvas*> live_;

    Vec2 reference_{1920.f, 1080.f};
    float match_ = 1.f;
};

}  // namespace engine
