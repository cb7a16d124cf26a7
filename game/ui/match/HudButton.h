#pragma once
// A match control that acts on touch-down, in the frame the finger lands, and tells when the
// finger lifts. While held it shows pressed. It can hand the same finger on to another touch
// area (the attack button passes its finger to the look zone, so one thumb aims and fires).
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

class HudButton : public engine::Component, public engine::PointerHandler {
public:
    std::function<void()> OnDown;
    std::function<void()> OnUp;
    // Also gets this button's finger: down, moves and up.
    engine::PointerHandler* PassTo = nullptr;

    bool Held() const { return _finger >= 0; }
    // The button's size as arranged; pressing shrinks it a little from there.
    void SetScale(float scale);

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    bool WantsDrag() const override { return PassTo != nullptr; }

protected:
    void OnDisable() override;

private:
    void ShowPressed(bool pressed);

    int _finger = -1;
    float _scale = 1.f;
};
