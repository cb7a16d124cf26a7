#pragma once
// The look area on the right of the match HUD. A finger dragged on it gives this frame's
// movement in density-independent points (so a turn per centimetre is the same on every
// screen) and its position in pixels; the delta is seen by exactly one frame, so a finger
// resting still does not look. A finger that moves and lifts within one frame (the end of a
// flick) still looks by that movement in that frame. A captured desktop mouse looks through
// the same delta.
#include "engine/core/Singleton.h"
#include "engine/ui/PointerHandler.h"

class LookZone : public engine::Singleton<LookZone>, public engine::PointerHandler {
public:
    // A finger looks, or the desktop mouse is captured for looking.
    bool IsActive() const;
    bool FingerDown() const { return _finger >= 0; }
    // A finger is down on the zone, or lifted from it this frame.
    bool FingerLooking() const { return _finger >= 0 || _lifted; }
    // Points moved since the previous frame, x right and y up.
    engine::Vec2 CurrentTouchDelta() const;
    // Pixels, origin top-left (the screen's centre for a captured mouse).
    engine::Vec2 CurrentTouchPosition() const;

    void OnTouchDown(const engine::PointerEventData& event);
    void OnTouchContinue(const engine::PointerEventData& event);
    void OnTouchUp(const engine::PointerEventData& event);

    void OnPointerDown(const engine::PointerEventData& event) override { OnTouchDown(event); }
    void OnDrag(const engine::PointerEventData& event) override { OnTouchContinue(event); }
    void OnPointerUp(const engine::PointerEventData& event) override { OnTouchUp(event); }
    bool WantsDrag() const override { return true; }

protected:
    // After every consumer of this frame has read it.
    void LateUpdate() override;
    void OnDisable() override;

private:
    int _finger = -1;
    bool _lifted = false;
    engine::Vec2 _delta{0.f};
    engine::Vec2 _position{0.f};
};
