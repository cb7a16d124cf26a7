#pragma once
// On the user's camera, switched on when a human user falls: the camera leaves the eyes and
// follows the ragdoll from behind and above, looking at its hips.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RagdollCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target;
    float Distance = 4.5f;
    float Height = 3.f;
    float Smoothing = 4.f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool _placed = false;
    engine::Vec3 _offset{0.f};
};
