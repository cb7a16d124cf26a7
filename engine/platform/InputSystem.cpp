/*
 * Lets a script hold a button or the stick for a number of seconds and starts each input frame.
 * Input runs BeginFrame; Update counts the holds down and ends those that ran out.
 */
#include "engine/platform/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace engine {

void InputSystem::HoldButton(std::string action, float seconds) {
    // The engine:: prefix is needed because the member function Input hides the class of that
    // name.
    engine::Input::SetButton(action, true);
    buttons_.push_back({std::move(action), seconds});
}

void InputSystem::HoldStick(Vec2 axes, float seconds) {
    engine::Input::SetAxis("Horizontal", axes.x);
    engine::Input::SetAxis("Vertical", axes.y);
    stickSecondsLeft_ = seconds;
}

void InputSystem::Input() {
    engine::Input::BeginFrame();
}

void InputSystem::Update(float) {
    // Unscaled, so that holds run out in real seconds whatever the time scale.
    const float elapsed = Time::UnscaledDeltaTime();
    std::erase_if(buttons_, [elapsed](Hold& hold) {
        hold.secondsLeft -= elapsed;
        if (hold.secondsLeft > 0.f) return false;
        // Only queued here; the action is seen as released from the next BeginFrame on.
        engine::Input::SetButton(hold.action, false);
        return true;
    });
    if (stickSecondsLeft_ < 0.f) return;
    stickSecondsLeft_ -= elapsed;
    // Centres the stick and leaves a negative time, which makes the check above return early until
    // the next HoldStick, so axis values set elsewhere are not overwritten.
    if (stickSecondsLeft_ <= 0.f) HoldStick(Vec2(0.f), -1.f);
}

}  // namespace engine
