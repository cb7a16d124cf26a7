#pragma once
// A viewport (this object's rectangle, which clips what is drawn and hit inside it) over a
// larger content rectangle that the user drags, vertically and/or horizontally. The
// normalized position is 0..1 on each axis: x 0 shows the left edge, y 1 the top, y 0 the
// bottom. Content smaller than the viewport stays at its top-left. A flick keeps the content
// moving after the finger lifts, slowing down each LateUpdate (in unscaled time) until it
// rests or meets an edge.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubtreeRef.h"

namespace engine {

class ScrollView : public Component, public PointerHandler {
public:
    void SetContent(RectTransform* content) { content_.Set(content, GetGameObject()); }
    RectTransform* Content() const { return content_.Get(); }
    void SetHorizontal(bool on) { horizontal_ = on; }
    void SetVertical(bool on) { vertical_ = on; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void ScrollToTop();
    void ScrollToBottom();
    // Scrolls the least needed to bring `item` (inside the content) fully into view,
    // preferring its top-left edge when it is larger than the viewport.
    void ScrollToItem(const RectTransform& item);

    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    bool WantsDrag() const override { return true; }
    // Canvas units per second the content still glides at.
    Vec2 Velocity() const { return velocity_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Moves the content by `offset` canvas units, kept within the scrollable range; returns
    // the part of it applied.
    Vec2 MoveContent(Vec2 offset);
    // How far the content can move on each axis (0 when it fits).
    Vec2 Hidden() const;

    SubtreeRef<RectTransform> content_;
    Vec2 velocity_{0.f};
    Vec2 draggedThisFrame_{0.f};
    bool dragging_ = false;
    bool horizontal_ = false;
    bool vertical_ = true;
};

}  // namespace engine
