#pragma once
// Steps heard while a character goes along the ground: one step per stride, from a source of
// its own at the feet, louder the faster it goes. Riding a board or flying makes none.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"

class Footsteps : public engine::Component {
public:
    // Metres walked between two steps.
    static constexpr float kStride = 1.5f;
    // Faster than this the character is carried (a board), not walking.
    static constexpr float kFastestStep = 12.f;
    // Off the ground longer than this it is in the air: a move along the ground alone does
    // not say "grounded", only the next one downwards does.
    static constexpr float kAirborneSeconds = 0.3f;

    // A "Footsteps" source under `root` and the component on it; the root's character
    // controller says when it stands on the ground.
    static Footsteps* AddTo(engine::GameObject& root);

    int Steps() const { return _steps; }

protected:
    // Finds the controller above and the source on its own object.
    void Awake() override;
    // Measures walking afresh from where the character stands.
    void OnEnable() override;
    // Adds the ground covered this frame and plays a step for each stride.
    void Update() override;

private:
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::AudioSource> _source;
    engine::Vec3 _last{0.f};
    float _walked = 0.f;
    float _airborne = 0.f;
    int _steps = 0;
};
