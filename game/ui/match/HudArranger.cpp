/*
 * Places controls by recomputing them from remembered rectangles. Remember has to run once on the
 * untouched layout; after that Apply can run any number of times, since it starts from those
 * defaults and never from the current positions. Apply adds the player's offset, mirrors the
 * result if asked, then sets scale and opacity.
 */
#include "game/ui/match/HudArranger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/Theme.h"
#include "game/ui/match/HudButton.h"
#include "game/ui/match/HudLayout.h"

using engine::RectTransform;
using engine::Vec2;

namespace {

// A panel stretched over the whole set (the riding controls): its children are controls too.
bool FullSize(const RectTransform& rect) {
    return rect.AnchorMin() == Vec2(0.f) && rect.AnchorMax() == Vec2(1.f) &&
           rect.SizeDelta() == Vec2(0.f);
}

// Turns a horizontal share of the parent round: 0.9 becomes 0.1.
float Mirrored(float x) {
    return 1.f - x;
}

}  // namespace

void HudArranger::Remember() {
    _defaults.clear();
    RememberUnder(GetGameObject());
}

// Goes down only into full-size panels. The children of other controls are left out because they
// move with their parent.
void HudArranger::RememberUnder(engine::GameObject& parent) {
    for (engine::GameObject* child : parent.Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        if (FullSize(*rect)) {
            RememberUnder(*child);
            continue;
        }
        _defaults.push_back({engine::Ref<RectTransform>(rect), rect->AnchorMin(), rect->AnchorMax(),
                             rect->Pivot(), rect->AnchoredPosition()});
    }
}

std::string HudArranger::Leader(const std::string& name) {
    if (name == "ShortJumpButton" || name == "CarOutButton") return "JumpButton";
    return name;
}

void HudArranger::Apply(const HudLayout& layout) {
    const float unitsPerDp = Theme::Current().UnitsPerDp();
    for (const Default& d : _defaults) {
        if (!d.rect) continue;
        RectTransform& rect = *d.rect;
        const HudLayout::Placement placement =
            layout.PlacementOf(Leader(rect.GetGameObject().Name()));
        Vec2 min = d.anchorMin, max = d.anchorMax, pivot = d.pivot;
        // The offset is in dp, the rectangle in canvas units: with 2 units per dp, an offset of 10
        // moves the control by 20.
        Vec2 position = d.position + placement.offset * unitsPerDp;
        if (layout.leftHanded) {
            // The two anchors trade places as well as being mirrored, which keeps min at or below
            // max: 0 to 0.4 becomes 0.6 to 1.
            min.x = Mirrored(d.anchorMax.x);
            max.x = Mirrored(d.anchorMin.x);
            pivot.x = Mirrored(d.pivot.x);
            // Negated after the offset was added, so the player's offset is mirrored too.
            position.x = -position.x;
        }
        rect.SetAnchors(min, max);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        // A HudButton keeps its own scale, so that pressing shrinks it from the arranged size.
        if (auto* button = rect.GetComponent<HudButton>())
            button->SetScale(placement.scale);
        else
            rect.GetTransform().SetLocalScale(engine::Vec3(placement.scale, placement.scale, 1.f));
    }
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(layout.opacity);
}

// Undoes the parent's placement. With a parent area from (100, 0) to (1100, 500), an anchor of (1,
// 0) lies at (1100, 0); the point (900, 150) at scale 2 then gives (-100, 75).
Vec2 HudArranger::AnchoredPositionAt(const RectTransform& rect, Vec2 canvasPoint) {
    const engine::GameObject* parent = rect.GetGameObject().Parent();
    const auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentRect) return canvasPoint;
    const engine::UiRect area = parentRect->CanvasRect();
    const Vec2 anchor = area.min + rect.AnchorMin() * (area.max - area.min);
    const Vec2 scale = parentRect->Place().scale;
    return (canvasPoint - anchor) / scale;
}
