#include "game/player/LookZone.h"

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/player/MatchState.h"
#include "game/player/PlayerJoystick.h"

using engine::Screen;
using engine::Vec2;

namespace {

bool TouchesAllowed() {
    const PlayerJoystick* joystick = PlayerJoystick::Instance();
    return (!joystick || joystick->Interactive) && !MatchState::RoundEnded();
}

// Screen pixels (y down) to points (y up).
Vec2 ToPoints(Vec2 pixels) {
    return {Screen::ToPoints(pixels.x), -Screen::ToPoints(pixels.y)};
}

}  // namespace

bool LookZone::IsActive() const {
    return FingerLooking() || Screen::CursorCaptured();
}

Vec2 LookZone::CurrentTouchDelta() const {
    Vec2 delta = _delta;
    if (Screen::CursorCaptured())
        delta += Vec2(Screen::ToPoints(engine::Input::GetAxis("Mouse X")),
                      Screen::ToPoints(engine::Input::GetAxis("Mouse Y")));
    return delta;
}

Vec2 LookZone::CurrentTouchPosition() const {
    if (_finger < 0 && Screen::CursorCaptured())
        return {Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    return _position;
}

void LookZone::OnTouchDown(const engine::PointerEventData& event) {
    if (_finger >= 0 || !TouchesAllowed()) return;
    // A desktop mouse looks held by the game, as a first-person game on a computer does.
    if (event.pointerId == engine::Input::kMousePointerId) {
        Screen::SetCursorCaptured(true);
        return;
    }
    _finger = event.pointerId;
    _delta = ToPoints(event.delta);
    _position = event.position;
    OnTouchContinue(event);
}

void LookZone::OnTouchContinue(const engine::PointerEventData& event) {
    if (event.pointerId != _finger) return;
    // Two moves in one frame: the frame looks by the last.
    _delta = ToPoints(event.delta);
    _position = event.position;
}

// The movement routed just before the lift is this frame's: LateUpdate clears it.
void LookZone::OnTouchUp(const engine::PointerEventData& event) {
    if (event.pointerId != _finger) return;
    _finger = -1;
    _lifted = true;
}

void LookZone::LateUpdate() {
    _delta = Vec2(0.f);
    _lifted = false;
}

void LookZone::OnDisable() {
    _finger = -1;
    _lifted = false;
    _delta = Vec2(0.f);
}
