/*
 * Adds up the horizontal distance between frames and plays a footstep for each stride, skipping
 * frames in which the character is airborne or moves too fast to be walking. AddTo builds the
 * source before the component, because Awake looks for it on the same object.
 */
#include "game/match/Footsteps.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/tools/SoundEffects.h"

Footsteps* Footsteps::AddTo(engine::GameObject& root) {
    engine::GameObject* feet = root.GetScene().CreateObject("Footsteps", &root);
    auto* source = feet->AddComponent<engine::AudioSource>();
    source->SetSpatialBlend(1.f);
    source->SetMinDistance(2.f);
    source->SetMaxDistance(25.f);
    return feet->AddComponent<Footsteps>();
}

void Footsteps::Awake() {
    _controller = GetComponentInParent<engine::CharacterController>();
    _source = GetComponent<engine::AudioSource>();
}

void Footsteps::OnEnable() {
    _last = GetTransform().Position();
    _walked = 0.f;
    _airborne = 0.f;
}

void Footsteps::Update() {
    const engine::Vec3 now = GetTransform().Position();
    const engine::Vec3 moved = now - _last;
    // Updated before the early returns, so skipped movement is not counted later as one long step.
    _last = now;
    const float dt = engine::Time::DeltaTime();
    const float ground = glm::length(engine::Vec2(moved.x, moved.z));
    if (!_controller || !_source || dt <= 0.f) return;
    _airborne = _controller->IsGrounded() ? 0.f : _airborne + dt;
    if (_airborne > kAirborneSeconds || ground > kFastestStep * dt) return;
    _walked += ground;
    if (_walked < kStride) return;
    // Keeps the remainder: 1.6 walked leaves 0.1 towards the next step.
    _walked -= kStride;
    // A walk (3.5 m/s) is soft, a run (7 m/s and more) firm.
    const float speed = ground / dt;
    const float volume = std::clamp(0.15f + 0.06f * speed, 0.2f, 0.6f);
    _source->PlayOneShot(SoundEffects::Variant("Footstep", _steps), volume);
    ++_steps;
}
