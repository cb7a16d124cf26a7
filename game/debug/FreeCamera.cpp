/*
 * Flies a camera from player input, keeping its own yaw and pitch and rewriting the rotation from
 * them every frame.
 */
#include "game/debug/FreeCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"

void FreeCamera::Awake() {
    const engine::Vec3 angles = GetTransform().EulerAngles();
    // Maps 350 to -10, so the clamp in Update does not snap a slightly tilted view to 89.
    pitch_ = angles.x > 180.f ? angles.x - 360.f : angles.x;
    yaw_ = angles.y;
}

void FreeCamera::Update() {
    using engine::Input;
    // The frame of the press is skipped, so its delta turns nothing.
    for (const auto& pointer : Input::Pointers())
        if (pointer.held && !pointer.pressed) {
            yaw_ += pointer.delta.x * TurnDegreesPerPixel;
            pitch_ = std::clamp(pitch_ + pointer.delta.y * TurnDegreesPerPixel, -89.f, 89.f);
        }
    engine::Transform& t = GetTransform();
    t.SetEulerAngles({pitch_, yaw_, 0.f});
    const float up = (Input::GetButton("Jump") ? 1.f : 0.f) - (Input::GetButton("Aim") ? 1.f : 0.f);
    const engine::Vec3 move = t.Forward() * Input::GetAxis("Vertical") +
                              t.Right() * Input::GetAxis("Horizontal") + engine::kUp * up;
    // Unscaled time keeps the camera flying when the game is slowed or paused.
    t.Translate(move * Speed * engine::Time::UnscaledDeltaTime());
}
