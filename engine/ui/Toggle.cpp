/*
 * Funnels value changes through Apply, which has the group switch the other toggles off, then
 * shows or hides the check graphic, and on a real change moves the knob and calls the listeners.
 * Joining a group while on, by SetGroup or Awake, also turns the others off. Press adds the rule
 * that a click may not leave the group with none on.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    if (ToggleGroup* group = group_.Get(); group && on) group->NotifyToggleOn(*this, notify);
    if (Graphic* check = check_.Get()) check->SetEnabled(on);
    // The group hears first, so the others are already off when this toggle's listeners run; the
    // check graphic is refreshed even if the value stays the same.
    if (on_ == on) return;
    on_ = on;
    PlaceKnob();
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = group;
    if (group) group->RegisterToggle(*this);
    if (group && on_) group->NotifyToggleOn(*this, true);
}

void Toggle::Awake() {
    Selectable::Awake();
    check_.Resolve(GetGameObject());
    knob_.Resolve(GetGameObject());
    // A clone joins the group of its template; like any toggle joining while on, it wins.
    ToggleGroup* group = group_.Get();
    if (!group) return;
    group->RegisterToggle(*this);
    if (on_) group->NotifyToggleOn(*this, true);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_.Set(graphic, GetGameObject());
    if (graphic) graphic->SetEnabled(on_);
}

void Toggle::SetKnobRect(RectTransform* knob) {
    knob_.Set(knob, GetGameObject());
    PlaceKnob();
}

void Toggle::PlaceKnob() const {
    RectTransform* knob = knob_.Get();
    if (!knob) return;
    const float x = on_ ? 1.f : 0.f;
    knob->SetAnchors({x, knob->AnchorMin().y}, {x, knob->AnchorMax().y});
    knob->SetPivot({x, knob->Pivot().y});
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    const ToggleGroup* group = group_.Get();
    // Counts as a handled press although nothing changes; SetIsOn(false) skips this rule.
    if (on_ && group && !group->AllowSwitchOff()) return true;
    SetIsOn(!on_);
    return true;
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    Press();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
}

}  // namespace engine
