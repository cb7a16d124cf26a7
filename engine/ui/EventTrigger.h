#pragma once
// Raw pointer callbacks for touch areas such as the joystick and the look zone: down, every
// move while held (with the movement since the last event), and up. Each finger that presses
// the area gets its own sequence.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Component, public PointerHandler {
public:
    UiEvent<const PointerEventData&>& PointerDown() { return down_; }
    UiEvent<const PointerEventData&>& Drag() { return drag_; }
    UiEvent<const PointerEventData&>& PointerUp() { return up_; }

    void OnPointerDown(const PointerEventData& event) override { down_.Invoke(event); }
    void OnDrag(const PointerEventData& event) override { drag_.Invoke(event); }
    void OnPointerUp(const PointerEventData& event) override { up_.Invoke(event); }
    bool WantsDrag() const override { return true; }

private:
    UiEvent<const PointerEventData&> down_;
    UiEvent<const PointerEventData&> drag_;
    UiEvent<const PointerEventData&> up_;
};

}  // namespace engine
