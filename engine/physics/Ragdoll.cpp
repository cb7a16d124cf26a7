/*
 * Gathers the rigid bodies below the object once, in Awake, and switches them all together between
 * simulated and kinematic. SetActive, Hips and Parts walk that one list and skip references that
 * have become empty.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Ragdoll::Awake() {
    parts_.clear();
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) parts_.emplace_back(body);
    SetActive(false);
}

void Ragdoll::SetActive(bool active) {
    active_ = active;
    for (const auto& part : parts_) {
        if (!part) continue;
        Collider* collider = part->GetComponent<Collider>();
        // Order matters: a collider enabled on a kinematic body would be built twice.
        if (active) {
            part->SetIsKinematic(false);
            if (collider) collider->SetEnabled(true);
        } else {
            if (collider) collider->SetEnabled(false);
            part->SetIsKinematic(true);
        }
    }
}

Transform* Ragdoll::Hips() const {
    // Takes the first non-empty reference in the order Awake collected them, so when the first
    // part is gone the next one stands in for it.
    for (const auto& part : parts_)
        if (part) return &part->GetTransform();
    return nullptr;
}

std::vector<Rigidbody*> Ragdoll::Parts() const {
    std::vector<Rigidbody*> out;
    for (const auto& part : parts_)
        if (part) out.push_back(part.Get());
    return out;
}

}  // namespace engine
