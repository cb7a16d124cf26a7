#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider's
// rectangle (left to right, or bottom to top). Its fill rectangle's anchors and its
// handle's anchors follow the value.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, BottomToTop };

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    float Value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); raises OnValueChanged on a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on) { wholeNumbers_ = on; }
    void SetDirection(Direction direction) { direction_ = direction; }
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    void SetFillRect(RectTransform* fill) {
        fill_.Set(fill, GetGameObject());
        UpdateVisuals();
    }
    void SetHandleRect(RectTransform* handle) {
        handle_.Set(handle, GetGameObject());
        UpdateVisuals();
    }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool WantsDrag() const override { return true; }

protected:
    void Awake() override;

private:
    void Apply(float value, bool notify);
    void FollowPointer(Vec2 screenPoint);
    void UpdateVisuals();

    UiEvent<float> onValueChanged_;
    SubtreeRef<RectTransform> fill_;
    SubtreeRef<RectTransform> handle_;
    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
