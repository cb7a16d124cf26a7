#pragma once
// An on/off switch. Its check graphic is shown while on; its knob, if it has one, sits at
// the left end of its parent while off and at the right end while on. In a ToggleGroup, turning one
// on turns the others off, and (unless the group allows it) clicking the one that is on keeps it
// on.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    bool IsOn() const { return on_; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    void SetKnobRect(RectTransform* knob);

    // Clicks as a pointer would; false when not interactable.
    bool Press();
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool on, bool notify);

    UiEvent<bool> onValueChanged_;
    Ref<ToggleGroup> group_;
    void PlaceKnob() const;

    SubtreeRef<Graphic> check_;
    SubtreeRef<RectTransform> knob_;
    bool on_ = false;
};

}  // namespace engine
