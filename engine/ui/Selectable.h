#pragma once
// Base of the widgets a pointer operates (button, toggle, slider, input field): the
// interactable switch, and the tint of its target graphic (the Graphic on the same object
// unless set) while pressed or when it cannot be used. Tints are applied each LateUpdate.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/SubtreeRef.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable, active and enabled, and allowed by every opacity group above.
    bool IsInteractable() const;
    // Held down by a pointer right now.
    bool IsPressed() const { return pressers_ > 0; }

    void SetTargetGraphic(Graphic* graphic) { target_.Set(graphic, GetGameObject()); }
    Graphic* TargetGraphic() const;
    Vec4 PressedTint() const { return pressedTint_; }
    void SetPressedTint(Vec4 tint) { pressedTint_ = tint; }
    Vec4 DisabledTint() const { return disabledTint_; }
    void SetDisabledTint(Vec4 tint) { disabledTint_ = tint; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    // Finds the parts a template's clone copied along (subclasses call it from their Awake).
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    SubtreeRef<Graphic> target_;
    Vec4 pressedTint_{0.78f, 0.78f, 0.78f, 1.f};
    Vec4 disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
    bool interactable_ = true;
    int pressers_ = 0;
};

}  // namespace engine
