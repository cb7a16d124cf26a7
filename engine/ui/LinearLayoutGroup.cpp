/*
 * Lines children up along one axis in two passes: the first measures the block, the second places
 * each child from a running cursor. The same code serves rows and columns by indexing vectors with
 * the main and cross axes.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

namespace engine {

void LinearLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    const int main = axis_;
    const int cross = 1 - axis_;
    float length = 0.f;
    float thickness = 0.f;
    for (const RectTransform* child : children) {
        const Vec2 size = child->Size();
        length += size[main];
        thickness = std::max(thickness, size[cross]);
    }
    // Three children of 50 with spacing 10 need 170. The empty check keeps the unsigned size() - 1
    // from wrapping.
    if (!children.empty()) length += spacing_ * static_cast<float>(children.size() - 1);
    // Must come before InnerSize, because fitting can change this rectangle's size.
    Fit(self, main, length);

    const Vec2 inner = InnerSize(self);
    if (expand_) thickness = inner[cross];
    Vec2 block;
    block[main] = length;
    block[cross] = thickness;
    const Vec2 origin = AlignmentOffset(self, block);
    const float align = cross == 0 ? AnchorAcross(ChildAlignment()) : AnchorDown(ChildAlignment());
    float cursor = 0.f;
    for (RectTransform* child : children) {
        Vec2 size = child->Size();
        if (expand_) size[cross] = inner[cross];
        Vec2 topLeft = origin;
        topLeft[main] += cursor;
        topLeft[cross] += (thickness - size[cross]) * align;
        Place(*child, topLeft, size);
        cursor += size[main] + spacing_;
    }
}

}  // namespace engine
