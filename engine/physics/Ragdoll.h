#pragma once
// The ragdoll of a character, on its root: every rigid body below the root (inactive ones
// included) with the collider on its object, joined by CharacterJoints. Awake switches it
// off. Off, the parts are kinematic and their colliders disabled, so the animated bones carry
// them and they get in nobody's way; on, the colliders come back and the bodies fall under the
// simulation from where the bones stood.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

class Ragdoll : public Component {
public:
    bool IsActive() const { return active_; }
    void SetActive(bool active);
    // The topmost part, the hips: where the body lies once it has fallen. Null without parts.
    Transform* Hips() const;
    std::vector<Rigidbody*> Parts() const;

protected:
    void Awake() override;

private:
    std::vector<Ref<Rigidbody>> parts_;
    bool active_ = false;
};

}  // namespace engine
