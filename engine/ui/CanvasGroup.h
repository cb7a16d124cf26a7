#pragma once
// An opacity group: fades its object and every descendant, and can make them ignore
// pointers (not interactable) or let pointers pass through them (no raycast blocking).
// Groups nest: alphas multiply, and any group that refuses wins.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = glm::clamp(alpha, 0.f, 1.f); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // Whether every enabled group at or above `object` lets its widgets be used.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
