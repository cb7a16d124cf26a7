#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

// Speed kept after one second of gliding, and the speed at which a glide stops.
constexpr float kDecelerationPerSecond = 0.135f;
constexpr float kRestSpeed = 1.f;

UiRect CanvasRectOf(const Component& c) {
    return c.GetComponent<RectTransform>()->CanvasRect();
}

}  // namespace

void ScrollView::Awake() {
    content_.Resolve(GetGameObject());
}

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
    velocity_ = Vec2(0.f);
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
    velocity_ = Vec2(0.f);
    MoveContent(offset);
}

void ScrollView::OnDrag(const PointerEventData& event) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 perUnit = rect->PixelsPerUnit();
    const Vec2 offset(event.delta.x / perUnit.x, -event.delta.y / perUnit.y);
    draggedThisFrame_ += MoveContent(offset);
    dragging_ = true;
}

void ScrollView::OnEndDrag(const PointerEventData& /*event*/) {
    dragging_ = false;
}

void ScrollView::LateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.f) return;
    if (dragging_) {
        // The finger's recent speed, smoothed so one jerky frame does not decide a flick.
        velocity_ = glm::mix(velocity_, draggedThisFrame_ / dt, std::min(1.f, dt * 10.f));
        draggedThisFrame_ = Vec2(0.f);
        return;
    }
    if (glm::length(velocity_) < kRestSpeed) {
        velocity_ = Vec2(0.f);
        return;
    }
    const Vec2 wanted = velocity_ * dt;
    const Vec2 moved = MoveContent(wanted);
    // An axis that met its edge stops.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(moved[axis]) < std::abs(wanted[axis]) * 0.5f) velocity_[axis] = 0.f;
    velocity_ *= std::pow(kDecelerationPerSecond, dt);
}

Vec2 ScrollView::MoveContent(Vec2 offset) {
    RectTransform* content = content_.Get();
    if (!content || !GetComponent<RectTransform>()) return Vec2(0.f);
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
    // Canvas units to the units of the content's parent.
    const Vec2 parentScale = content->Place().scale / Vec2(content->GetTransform().LocalScale());
    content->SetAnchoredPosition(content->AnchoredPosition() + applied / parentScale);
    return applied;
}

}  // namespace engine
