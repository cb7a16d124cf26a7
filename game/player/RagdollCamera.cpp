/*
 * Fixes an offset from the view direction when enabled, then eases the camera towards the target
 * plus that offset in LateUpdate, jumping there on the first placement.
 */
#include "game/player/RagdollCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"

void RagdollCamera::OnEnable() {
    _placed = false;
    // Behind where the user was looking.
    engine::Vec3 back = -GetTransform().Forward();
    back.y = 0.f;
    // A view straight up or down leaves no level direction, and normalising a zero vector would
    // give NaN.
    if (glm::length(back) < 1e-3f) back = -engine::kForward;
    _offset = glm::normalize(back) * Distance + engine::Vec3(0.f, Height, 0.f);
}

void RagdollCamera::LateUpdate() {
    if (!Target) return;
    engine::Transform& camera = GetTransform();
    const engine::Vec3 hips = Target->GetTransform().Position();
    const engine::Vec3 wanted = hips + _offset;
    // With Smoothing 4, a frame of 0.05 s closes a fifth of the gap; the clamp stops a long frame
    // from overshooting.
    const float t = _placed ? std::clamp(engine::Time::DeltaTime() * Smoothing, 0.f, 1.f) : 1.f;
    camera.SetPosition(camera.Position() + (wanted - camera.Position()) * t);
    camera.LookAt(hips);
    _placed = true;
}
