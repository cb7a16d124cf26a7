/*
 * Tracks enabled layout groups in a shared list and supplies the geometry that subclasses use to
 * place children. RebuildNow runs RebuildSelf on nested groups first, and each one hands its
 * active children to the subclass's Arrange.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

LayoutGroup::~LayoutGroup() {
    std::erase(live_, this);
}

void LayoutGroup::OnEnable() {
    live_.push_back(this);
}

void LayoutGroup::OnDisable() {
    std::erase(live_, this);
}

// Returns a copy, so groups may be enabled or disabled while the caller walks the result.
std::vector<LayoutGroup*> LayoutGroup::Live(const Scene& scene) {
    std::vector<LayoutGroup*> out;
    for (LayoutGroup* g : live_)
        if (&g->GetScene() == &scene) out.push_back(g);
    return out;
}

void LayoutGroup::RebuildNow() {
    // Reversed depth-first order visits every nested group before the groups around it.
    const auto groups = GetComponentsInChildren<LayoutGroup>();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->RebuildSelf();
}

void LayoutGroup::RebuildSelf() {
    if (auto* self = GetComponent<RectTransform>()) Arrange(*self, LaidOutChildren());
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (GameObject* child : GetGameObject().Children())
        if (child->ActiveSelf())
            if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    return children;
}

// Converts y down to the y up of anchored positions and moves from corner to pivot. With topLeft
// (10, 20), size (100, 40) and a central pivot, the position is (60, -40).
void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    const Vec2 pivot = child.Pivot();
    child.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition(
        {topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1.f - pivot.y)});
}

Vec2 LayoutGroup::InnerSize(const RectTransform& self) const {
    return self.Size() - Vec2(padding_.left + padding_.right, padding_.top + padding_.bottom);
}

// Shares out the slack: inner width 200, used 120, factor 0.5 and left padding 10 give 50. Content
// larger than the inner size makes the slack negative.
Vec2 LayoutGroup::AlignmentOffset(const RectTransform& self, Vec2 used) const {
    const Vec2 align(AnchorAcross(alignment_), AnchorDown(alignment_));
    return Vec2(padding_.left, padding_.top) + (InnerSize(self) - used) * align;
}

void LayoutGroup::Fit(RectTransform& self, int axis, float used) const {
    if (!fit_) return;
    Vec2 size = self.Size();
    size[axis] =
        used + (axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom);
    self.SetSize(size);
}

}  // namespace engine
