/*
 * Counts pointer presses and, once a frame, turns that count and the interactable state into a
 * tint on the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::Awake() {
    target_.Resolve(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
    ++pressers_;
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
    // Disabling clears the count while a pointer may still be down, so its later release must not
    // take it below zero.
    if (pressers_ > 0) --pressers_;
}

void Selectable::LateUpdate() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    if (!IsInteractable())
        graphic->SetTint(disabledTint_);
    else
        graphic->SetTint(IsPressed() ? pressedTint_ : Vec4(1.f));
}

void Selectable::OnDisable() {
    pressers_ = 0;
}

}  // namespace engine
