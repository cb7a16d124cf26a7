/*
 * Turns a pointer position or a given number into a value within the range, and moves the fill and
 * handle anchors to match. Pointer input becomes a 0..1 fraction of the screen rectangle, then
 * takes the same path through Apply as the value setters.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    fill_.Resolve(GetGameObject());
    handle_.Resolve(GetGameObject());
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    // Keeps max_ at or above min_, as glm::clamp needs; applying the old value again then pulls it
    // into the new range.
    max_ = std::max(min, max);
    Apply(value_, true);
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * glm::clamp(t, 0.f, 1.f));
}

void Slider::Apply(float value, bool notify) {
    value = glm::clamp(value, min_, max_);
    if (wholeNumbers_) value = std::round(value);
    const bool changed = value != value_;
    value_ = value;
    UpdateVisuals();
    // Comes last, so a listener already sees the stored value and the moved anchors.
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    // Counts the press even when not interactable, so the matching release balances it.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) FollowPointer(event.position);
}

void Slider::FollowPointer(Vec2 screenPoint) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const UiRect r = rect->ScreenRect();
    if (direction_ == Direction::LeftToRight) {
        if (r.Width() > 0.f) SetNormalizedValue((screenPoint.x - r.min.x) / r.Width());
    } else if (r.Height() > 0.f) {
        // With the rectangle from y 100 to 300, a pointer at 150 gives 0.75.
        SetNormalizedValue((r.max.y - screenPoint.y) / r.Height());  // screen y grows down
    }
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = direction_ == Direction::LeftToRight ? 0 : 1;
    if (RectTransform* fill = fill_.Get()) {
        Vec2 max = fill->AnchorMax();
        max[axis] = t;
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vec2 min = handle->AnchorMin();
        Vec2 max = handle->AnchorMax();
        min[axis] = t;
        max[axis] = t;
        handle->SetAnchors(min, max);
    }
}

}  // namespace engine
