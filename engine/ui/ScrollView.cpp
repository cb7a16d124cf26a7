#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

UiRect CanvasRectOf(const Component& c) {
    return c.GetComponent<RectTransform>()->CanvasRect();
}

}  // namespace

Vec2 ScrollView::Hidden() const {
    const RectTransform* content = content_.Get();
    if (!content || !GetComponent<RectTransform>()) return Vec2(0.f);
    return glm::max(content->CanvasRect().Size() - CanvasRectOf(*this).Size(), Vec2(0.f));
}

Vec2 ScrollView::NormalizedPosition() const {
    const RectTransform* content = content_.Get();
    const Vec2 hidden = Hidden();
    if (!content) return Vec2(0.f, 1.f);
    const UiRect view = CanvasRectOf(*this);
    const UiRect c = content->CanvasRect();
    // y: 1 when the content's top is at the viewport's top (canvas y grows up).
    const float x = hidden.x > 0.f ? (view.min.x - c.min.x) / hidden.x : 0.f;
    const float y = hidden.y > 0.f ? (view.min.y - c.min.y) / hidden.y : 1.f;
    return glm::clamp(Vec2(x, y), Vec2(0.f), Vec2(1.f));
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const RectTransform* content = content_.Get();
    if (!content || !GetComponent<RectTransform>()) return;
    const Vec2 hidden = Hidden();
    const UiRect view = CanvasRectOf(*this);
    const UiRect c = content->CanvasRect();
    const Vec2 wantedMin = view.min - glm::clamp(position, Vec2(0.f), Vec2(1.f)) * hidden;
    Vec2 offset = wantedMin - c.min;
    // Content that fits sits at the top-left.
    if (hidden.x <= 0.f) offset.x = view.min.x - c.min.x;
    if (hidden.y <= 0.f) offset.y = view.max.y - c.max.y;
    MoveContent(offset);
}

void ScrollView::ScrollToTop() {
    SetNormalizedPosition({NormalizedPosition().x, 1.f});
}

void ScrollView::ScrollToBottom() {
    SetNormalizedPosition({NormalizedPosition().x, 0.f});
}

void ScrollView::ScrollToItem(const RectTransform& item) {
    const UiRect view = CanvasRectOf(*this);
    const UiRect r = item.CanvasRect();
    Vec2 offset(0.f);
    // Left/top edge first, so an item larger than the view shows its beginning.
    if (r.max.x > view.max.x) offset.x = view.max.x - r.max.x;
    if (r.min.x + offset.x < view.min.x) offset.x = view.min.x - r.min.x;
    if (r.min.y < view.min.y) offset.y = view.min.y - r.min.y;
    if (r.max.y + offset.y > view.max.y) offset.y = view.max.y - r.max.y;
    MoveContent(offset);
}

void ScrollView::OnDrag(const PointerEventData& event) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 perUnit = rect->PixelsPerUnit();
    MoveContent({event.delta.x / perUnit.x, -event.delta.y / perUnit.y});
}

void ScrollView::MoveContent(Vec2 offset) {
    RectTransform* content = content_.Get();
    if (!content || !GetComponent<RectTransform>()) return;
    if (!horizontal_) offset.x = 0.f;
    if (!vertical_) offset.y = 0.f;
    const UiRect view = CanvasRectOf(*this);
    const UiRect c = content->CanvasRect();
    const Vec2 hidden = Hidden();
    // The content's min corner may range over [view.min - hidden, view.min] on a scrolling
    // axis; content that fits keeps its top-left in place.
    Vec2 lo = view.min - hidden;
    Vec2 hi = view.min;
    if (hidden.y <= 0.f) lo.y = hi.y = view.max.y - c.Height();
    if (hidden.x <= 0.f) lo.x = hi.x = view.min.x;
    const Vec2 target = glm::clamp(c.min + offset, lo, hi);
    Vec2 applied = target - c.min;
    if (!horizontal_) applied.x = 0.f;
    if (!vertical_) applied.y = 0.f;
    // Canvas units to the content's parent units (its scale map).
    const Vec2 parentScale = content->CanvasRect().Size() / glm::max(content->Size(), Vec2(1e-6f));
    content->SetAnchoredPosition(content->AnchoredPosition() + applied / parentScale);
}

}  // namespace engine
