#pragma once
// A widget's rectangle, placed inside its parent's rectangle by anchors (fractions of the
// parent), a pivot (a fraction of itself), an anchored position (pivot offset from the
// anchor point) and a size delta (size beyond the anchors' span). Units are canvas units
// with y up and anchor (0, 0) at the parent's bottom-left. The object's local scale scales
// the rectangle and its children about the pivot. Sibling order is the object's.
// The rectangle is computed from the current values whenever asked.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
    void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    // Fills the parent: anchors 0..1, no offset, no extra size.
    void Stretch();

    // Own rectangle in the parent's (unscaled) units; its size is the widget's size.
    UiRect LocalRect() const;
    Vec2 Size() const;
    // Sets the size along the anchors' span by adjusting the size delta.
    void SetSize(Vec2 size);
    UiRect CanvasRect() const;
    // Screen pixels, origin top-left (min is the top-left corner).
    UiRect ScreenRect() const;
    // The nearest canvas above (or on) this object; null outside any canvas.
    Canvas* GetCanvas() const;
    // Screen pixels per unit of this rectangle's own size, scales included.
    Vec2 PixelsPerUnit() const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // A rectangle in its parent's space, and the map (offset + scale * p) from the space its
    // children are laid out in to canvas units.
    struct Placement {
        UiRect rect;
        Vec2 offset{0.f};
        Vec2 scale{1.f};
        UiRect InCanvas() const { return {offset + scale * rect.min, offset + scale * rect.max}; }
    };
    // Placed in its parent's placement `parent`, without walking up the hierarchy (the UI
    // system's walk down the tree).
    Placement PlaceIn(const Placement& parent) const;
    Placement Place() const;

private:
    // The rectangle and map `object` is laid out in: a canvas, a parent widget or the screen.
    static Placement SpaceOf(const GameObject& object);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.f};
    Vec2 sizeDelta_{100.f};
};

}  // namespace engine
