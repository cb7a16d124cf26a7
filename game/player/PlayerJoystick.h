#pragma once
// The floating movement stick on the left of the match HUD. Its base appears where a finger
// lands on the area and the handle follows that finger within `HandleRange` canvas units,
// writing the axes "Horizontal" and "Vertical" (each -1..1; the movement keys add to them).
// One finger holds it; others on the area are ignored. `Interactive` switches the touch
// controls of the whole game: while false new touches are refused, and a refused finger
// stays refused until it lifts, whatever the switch does meanwhile.
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

class PlayerJoystick : public engine::Singleton<PlayerJoystick>, public engine::PointerHandler {
public:
    bool Interactive = true;
    // Where the holding finger is, in screen pixels.
    engine::Vec2 CurrentTouchPoint{0.f};
    float HandleRange = 130.f;

    // The stick is held (its picture shows).
    bool IsActive() const;
    // The stick's picture (base and handle) under this area: `root` is shown while held,
    // `zone` is the base moved under the finger, `handle` the knob inside it.
    void SetViews(engine::GameObject& root, engine::RectTransform& zone,
                  engine::RectTransform& handle);

    void OnTouchDown(const engine::PointerEventData& event);
    void OnTouchContinue(const engine::PointerEventData& event);
    void OnTouchUp(const engine::PointerEventData& event);

    void OnPointerDown(const engine::PointerEventData& event) override { OnTouchDown(event); }
    void OnDrag(const engine::PointerEventData& event) override { OnTouchContinue(event); }
    void OnPointerUp(const engine::PointerEventData& event) override { OnTouchUp(event); }
    bool WantsDrag() const override { return true; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    // Canvas units of a screen point, relative to this area's lower-left corner.
    engine::Vec2 InArea(engine::Vec2 screenPoint) const;
    void Release();

    engine::Ref<engine::GameObject> _joystickRoot;
    engine::Ref<engine::RectTransform> _zoneTransform;
    engine::Ref<engine::RectTransform> _myHandle;
    int _finger = -1;
};
