/*
 * Fades a window in by tweening its canvas group's alpha from 0 to 1.
 */
#include "game/ui/WindowFade.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void FadeIn(engine::GameObject& window) {
    constexpr float kSeconds = 0.2f;
    auto* group = window.GetComponent<engine::CanvasGroup>();
    if (!group) group = window.AddComponent<engine::CanvasGroup>();
    engine::Ref<engine::CanvasGroup> fading = group;
    // Ends the window's earlier tweens, so two fades never write the same alpha.
    window.GetScene().GetTweens().KillAll(&window);
    window.GetScene()
        .GetTweens()
        .Float(&window, 0.f, 1.f, kSeconds,
               [fading](float alpha) {
                   // The group may be gone before the tween ends.
                   if (fading) fading->SetAlpha(alpha);
               })
        .SetEase(engine::Ease::OutQuad)
        .SetUnscaled();
}
