/*
 * Resolves anchors, pivot, size and scale into rectangles by walking up the parents on each query;
 * no result is cached. SpaceOf finds the parent space, PlaceIn lays this rectangle out in it, and
 * the resulting Placement carries the offset and scale that map local units to the canvas. Size,
 * CanvasRect and ScreenRect build on that.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Stretch() {
    anchorMin_ = Vec2(0.f);
    anchorMax_ = Vec2(1.f);
    anchoredPosition_ = Vec2(0.f);
    sizeDelta_ = Vec2(0.f);
}

// An object with a Canvas uses the canvas's rectangle. Otherwise the nearest ancestor with a
// RectTransform or Canvas decides, and plain objects between are skipped without adding their
// scale.
RectTransform::Placement RectTransform::SpaceOf(const GameObject& object) {
    if (const auto* canvas = object.GetComponent<Canvas>()) return {canvas->Rect()};
    const GameObject* parent = object.Parent();
    if (const auto* rect = parent ? parent->GetComponent<RectTransform>() : nullptr)
        return rect->Place();
    if (parent) return SpaceOf(*parent);
    // Outside any canvas the screen is the parent, one unit per pixel, y up.
    return {{Vec2(0.f),
             Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))}};
}

RectTransform::Placement RectTransform::Place() const {
    const Placement parent = SpaceOf(GetGameObject());
    return GetComponent<Canvas>() ? parent : PlaceIn(parent);
}

// On one axis, a parent from 0 to 200, anchors 0 and 1, sizeDelta -20 and pivot 0.5 give size 180,
// pivot point 100 and a span from 10 to 190.
RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    const Vec2 parentSize = parent.rect.Size();
    const Vec2 lo = parent.rect.min + anchorMin_ * parentSize;
    const Vec2 hi = parent.rect.min + anchorMax_ * parentSize;
    const Vec2 size = hi - lo + sizeDelta_;
    const Vec2 pivotPoint = lo + (hi - lo) * pivot_ + anchoredPosition_;
    const Vec2 min = pivotPoint - size * pivot_;
    const Vec2 s(GetTransform().LocalScale());
    // q (own space) -> parent space: pivot + (q - pivot) * s; then the parent's map.
    return {{min, min + size},
            parent.offset + parent.scale * pivotPoint * (Vec2(1.f) - s),
            parent.scale * s};
}

UiRect RectTransform::LocalRect() const {
    return Place().rect;
}

Vec2 RectTransform::Size() const {
    // Anchors at one point (laid-out children) make the size independent of the parent.
    if (anchorMin_ == anchorMax_) return sizeDelta_;
    return LocalRect().Size();
}

// The size is the anchor span plus sizeDelta, so adding the difference works for any anchors: in a
// span of 200, going from 180 to 150 moves sizeDelta from -20 to -50.
void RectTransform::SetSize(Vec2 size) {
    sizeDelta_ += size - LocalRect().Size();
}

UiRect RectTransform::CanvasRect() const {
    // The own map applied to the own rectangle includes this object's scale.
    return Place().InCanvas();
}

UiRect RectTransform::ScreenRect() const {
    const UiRect r = CanvasRect();
    if (const Canvas* canvas = GetCanvas()) {
        const Vec2 a = canvas->ToScreen(r.min);
        const Vec2 b = canvas->ToScreen(r.max);
        // Taking the minimum and maximum again keeps the rectangle ordered when the conversion
        // flips an axis.
        return {glm::min(a, b), glm::max(a, b)};
    }
    const float h = static_cast<float>(Screen::Height());
    // Flipping y swaps the edges: at height 600, a span from 100 to 150 becomes 450 to 500.
    return {{r.min.x, h - r.max.y}, {r.max.x, h - r.min.y}};
}

Canvas* RectTransform::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

Vec2 RectTransform::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    return Place().scale * (canvas ? canvas->ScaleFactor() : 1.f);
}

int RectTransform::SiblingIndex() const {
    return GetGameObject().SiblingIndex();
}

void RectTransform::SetSiblingIndex(int index) {
    GetGameObject().SetSiblingIndex(index);
}

}  // namespace engine
