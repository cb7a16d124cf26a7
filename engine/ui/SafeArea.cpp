/*
 * Turns the screen's safe insets into a stretched, shrunken and shifted rectangle in canvas units.
 */
#include "engine/ui/SafeArea.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Apply() const {
    auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    const float scale = canvas->ScaleFactor();
    const Screen::Insets insets = Screen::SafeInsets();
    const Vec2 min(static_cast<float>(insets.left) / scale,
                   static_cast<float>(insets.bottom) / scale);
    const Vec2 max(static_cast<float>(insets.right) / scale,
                   static_cast<float>(insets.top) / scale);
    rect->Stretch();
    // Insets of 40 left and 0 right at scale 2 make it 20 units narrower and move a centred pivot
    // 10 right.
    rect->SetSizeDelta(-(min + max));
    rect->SetAnchoredPosition((min - max) * 0.5f);
}

}  // namespace engine
