#pragma once
// Starts each scene frame's input (Input::BeginFrame) and lets go of timed holds that
// scripts and console commands asked for, counted in unscaled seconds.
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class InputSystem : public SceneSystem {
public:
    // Holds `action` for `seconds`; zero seconds is a press of one frame.
    void HoldButton(std::string action, float seconds);
    // Sets the joystick axes for `seconds`, then back to zero; negative: until set again.
    void HoldStick(Vec2 axes, float seconds);

    void Input() override;
    void Update(float seconds) override;

private:
    struct Hold {
        std::string action;
        float secondsLeft;
    };
    std::vector<Hold> buttons_;
    float stickSecondsLeft_ = -1.f;
};

}  // namespace engine
