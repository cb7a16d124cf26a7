#pragma once
// Children in one line, along x (horizontal) or down (vertical), `spacing` apart; each keeps
// its size along the line, and across it either keeps it or takes the whole inner span.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    // Children take the full inner width of a vertical group, the height of a horizontal one.
    void SetExpandChildren(bool expand) { expand_ = expand; }

protected:
    // 0: along x, 1: downwards.
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

private:
    int axis_;
    float spacing_ = 0.f;
    bool expand_ = false;
};

}  // namespace engine
