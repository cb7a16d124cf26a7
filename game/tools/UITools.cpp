/*
 * Formats durations as clock text and moves or lays out UI lists. The helpers keep no state and
 * act directly on the objects passed in; the float time format rounds and then hands over to the
 * integer one.
 */
#include "game/tools/UITools.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Tovrin::Tools {

std::string UITools::ToTimeFormat(long seconds, bool withoutHours) {
    // 3725 s splits into 5 s, 2 min and 1 h, so "01:02:05". Without hours it reads "02:05": the
    // hour is dropped, not added to the minutes. Hours do not wrap at 24.
    const long s = seconds % 60, m = seconds / 60 % 60, h = seconds / 3600;
    char text[32];
    if (withoutHours)
        std::snprintf(text, sizeof text, "%02ld:%02ld", m, s);
    else
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", h, m, s);
    return text;
}

std::string UITools::ToTimeFormat(float seconds, bool withoutHours) {
    // Rounded to the second before splitting, so 59.7 s reads "01:00" and never "00:60".
    return ToTimeFormat(std::lround(seconds), withoutHours);
}

void UITools::ScrollToTop(engine::ScrollView& scroll) {
    scroll.SetNormalizedPosition({0.f, 1.f});
}

void UITools::ScrollToBottom(engine::ScrollView& scroll) {
    scroll.SetNormalizedPosition({0.f, 0.f});
}

void UITools::ScrollToItem(engine::ScrollView& scroll, const engine::RectTransform& target) {
    engine::RectTransform* content = scroll.Content();
    const auto* viewport = scroll.GetComponent<engine::RectTransform>();
    if (!content || !viewport) return;
    // With the viewport at y = -20 and the target at y = -300, the content goes to y = 320.
    content->SetAnchoredPosition(-(viewport->AnchoredPosition() + target.AnchoredPosition()));
}

void UITools::ForceRebuild(engine::RectTransform& root) {
    // Reversed depth-first order settles nested groups before the groups around them.
    const auto groups = root.GetComponentsInChildren<engine::LayoutGroup>();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->RebuildSelf();
}

}  // namespace Tovrin::Tools
