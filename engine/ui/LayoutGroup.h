#pragma once
// Places the active children of its object inside its rectangle minus the padding, in
// sibling order. Children are pinned to the top-left corner; RebuildNow places them at once,
// and the UiSystem rebuilds every active group before it routes pointers and before it draws.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct Padding {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
};

class LayoutGroup : public Component {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other)
        : Component(other),
          padding_(other.padding_),
          alignment_(other.alignment_),
          fit_(other.fit_) {}
    ~LayoutGroup() override;

    // The groups of `scene` that are enabled and active, in no particular order.
    static std::vector<LayoutGroup*> Live(const Scene& scene);
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment) { alignment_ = alignment; }
    // Grows or shrinks this rectangle to wrap the children along the layout's direction
    // (the content of a scroll view).
    void SetFitToContent(bool fit) { fit_ = fit; }

    // Rebuilds the groups among the descendants first, so their sizes are final.
    void RebuildNow();
    // Places this group's children only.
    void RebuildSelf();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Places the children; runs inside RebuildNow.
    virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;

    // Pins `child` by its top-left corner at `topLeft` (units from this rectangle's top-left,
    // y down) with `size`.
    static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);
    // Inner rectangle size, after padding.
    Vec2 InnerSize(const RectTransform& self) const;
    // Offset that aligns a block of `used` size inside the inner rectangle.
    Vec2 AlignmentOffset(const RectTransform& self, Vec2 used) const;
    // Resizes `self` so that the inner size on `axis` is `used` (when fitting).
    void Fit(RectTransform& self, int axis, float used) const;

private:
    std::vector<RectTransform*> LaidOutChildren() const;

    // Every live group of every scene, so the UI never walks the 3D scene to find them.
    static inline std::vector<LayoutGroup*> live_;

    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool fit_ = false;
};

}  // namespace engine
