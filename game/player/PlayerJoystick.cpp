/*
 * Turns the touches of one finger into the movement axes and moves the stick's picture to match. A
 * press claims the finger, places the base and runs the drag step once; later drags measure the
 * finger against that base; lifting the finger or disabling the component ends in Release. The
 * shared state is `_finger`: -1 means the stick is free, and events with another pointer id are
 * dropped.
 */
#include "game/player/PlayerJoystick.h"

#include <glm/geometric.hpp>

#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "game/player/MatchState.h"

using engine::Vec2;

namespace {

void SetAxes(Vec2 axes) {
    engine::Input::SetAxis("Horizontal", axes.x);
    engine::Input::SetAxis("Vertical", axes.y);
}

}  // namespace

bool PlayerJoystick::IsActive() const {
    return _joystickRoot && _joystickRoot->ActiveSelf();
}

void PlayerJoystick::SetViews(engine::GameObject& root, engine::RectTransform& zone,
                              engine::RectTransform& handle) {
    _joystickRoot = &root;
    _zoneTransform = &zone;
    _myHandle = &handle;
}

void PlayerJoystick::Start() {
    if (_joystickRoot) _joystickRoot->SetActive(false);
}

// Disabling in mid-hold has to let go here, or the axes would keep their last values and the stick
// would still count as held.
void PlayerJoystick::OnDisable() {
    if (_finger >= 0) Release();
}

Vec2 PlayerJoystick::InArea(Vec2 screenPoint) const {
    const auto* canvas = GetComponentInParent<engine::Canvas>();
    const auto* area = GetComponent<engine::RectTransform>();
    // With no canvas or area to convert by, the raw screen point is used as it is.
    if (!canvas || !area) return screenPoint;
    return canvas->ToCanvas(screenPoint) - area->CanvasRect().min;
}

void PlayerJoystick::OnTouchDown(const engine::PointerEventData& event) {
    if (_finger >= 0 || !Interactive || MatchState::RoundEnded()) return;
    _finger = event.pointerId;
    if (_zoneTransform) _zoneTransform->SetAnchoredPosition(InArea(event.position));
    CurrentTouchPoint = event.position;
    if (_joystickRoot) _joystickRoot->SetActive(true);
    OnTouchContinue(event);
}

void PlayerJoystick::OnTouchContinue(const engine::PointerEventData& event) {
    if (event.pointerId != _finger) return;
    CurrentTouchPoint = event.position;
    const Vec2 base = _zoneTransform ? _zoneTransform->AnchoredPosition() : InArea(event.position);
    Vec2 offset = InArea(event.position) - base;
    // With a range of 130, an offset of (156, 208) is 260 long, so it is halved to (78, 104) and
    // the axes become (0.6, 0.8). Shorter offsets pass unchanged, which makes the push
    // proportional.
    if (const float length = glm::length(offset); length > HandleRange)
        offset *= HandleRange / length;
    if (_myHandle) _myHandle->SetAnchoredPosition(offset);
    SetAxes(offset / HandleRange);
}

void PlayerJoystick::OnTouchUp(const engine::PointerEventData& event) {
    if (event.pointerId == _finger) Release();
}

void PlayerJoystick::Release() {
    _finger = -1;
    if (_joystickRoot) _joystickRoot->SetActive(false);
    if (_myHandle) _myHandle->SetAnchoredPosition(Vec2(0.f));
    SetAxes(Vec2(0.f));
}
