#pragma once
// Clock texts, and the scroll and layout helpers of the windows' lists.
#include <string>

namespace engine {
class RectTransform;
class ScrollView;
}  // namespace engine

namespace Tovrin::Tools {

struct UITools {
    // "hh:mm:ss", or "mm:ss" without hours; every field at least two digits.
    static std::string ToTimeFormat(float seconds, bool withoutHours);
    static std::string ToTimeFormat(long seconds, bool withoutHours);

    // Normalized scroll position (0, 1) and (0, 0).
    static void ScrollToTop(engine::ScrollView& scroll);
    static void ScrollToBottom(engine::ScrollView& scroll);
    // Content position = -(viewport position + target position), so the target sits at the
    // viewport's origin. Positions are anchored positions; the viewport is the scroll view's
    // own rectangle.
    static void ScrollToItem(engine::ScrollView& scroll, const engine::RectTransform& target);
    // Lays out every group under `root` now instead of at the next UI pass.
    static void ForceRebuild(engine::RectTransform& root);
};

}  // namespace Tovrin::Tools
