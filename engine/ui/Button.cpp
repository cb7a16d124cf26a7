/*
 * Routes pointer clicks through Press, so both share one interactable check.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    Press();
}

}  // namespace engine
