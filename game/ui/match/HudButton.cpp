/*
 * Follows one finger from down to up and ignores others meanwhile; the handler in PassTo hears of
 * each event before the button's own callback runs.
 */
#include "game/ui/match/HudButton.h"

#include "engine/ui/Image.h"

void HudButton::OnPointerDown(const engine::PointerEventData& event) {
    if (_finger >= 0) return;
    _finger = event.pointerId;
    ShowPressed(true);
    if (PassTo) PassTo->OnPointerDown(event);
    if (OnDown) OnDown();
}

void HudButton::OnDrag(const engine::PointerEventData& event) {
    if (event.pointerId == _finger && PassTo) PassTo->OnDrag(event);
}

void HudButton::OnPointerUp(const engine::PointerEventData& event) {
    if (event.pointerId != _finger) return;
    _finger = -1;
    ShowPressed(false);
    if (PassTo) PassTo->OnPointerUp(event);
    if (OnUp) OnUp();
}

// A button hidden while held gets no pointer-up, so OnUp is sent from here to end the action.
void HudButton::OnDisable() {
    if (_finger < 0) return;
    _finger = -1;
    ShowPressed(false);
    if (OnUp) OnUp();
}

void HudButton::SetScale(float scale) {
    _scale = scale;
    // Redrawn for the current state, so a held button stays shrunk.
    ShowPressed(Held());
}

void HudButton::ShowPressed(bool pressed) {
    const float scale = _scale * (pressed ? 0.92f : 1.f);
    GetTransform().SetLocalScale(engine::Vec3(scale, scale, 1.f));
}
