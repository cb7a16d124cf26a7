#pragma once
// Implemented by widget components that take pointers. The UiSystem sends a press to the
// nearest handler at or above the widget hit, drags to the nearest one that WantsDrag, and a
// click when the pointer lifts over the handler it pressed without a drag stolen by another.
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The pointer went down on this widget.
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    // The pointer moved while held (only for handlers that WantsDrag).
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    // The pointer that dragged this handler lifted.
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
    // The pointer that went down here lifted, wherever it is now.
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    // Lifted over this widget after pressing it.
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual bool WantsDrag() const { return false; }
};

}  // namespace engine
