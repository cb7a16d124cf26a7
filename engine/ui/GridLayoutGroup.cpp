/*
 * Works out a column count from the constraint, then places the children row by row as one aligned
 * block. The block's size is also passed to Fit, along the axis in which the grid grows.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    constraint_ = constraint;
    // Columns divides by the count, so it never drops below 1.
    count_ = std::max(1, count);
}

int GridLayoutGroup::Columns(const RectTransform& self, int childCount) const {
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return count_;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (childCount + count_ - 1) / count_);
        case Constraint::Flexible:
            break;
    }
    const float width = InnerSize(self).x;
    // The last column has no spacing after it, so one is added to the width: 320 with cells of 100
    // and spacing of 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((width + spacing_.x) / (cell_.x + spacing_.x))));
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    const int n = static_cast<int>(children.size());
    const int columns = Columns(self, n);
    const int rows = (n + columns - 1) / columns;
    const int usedColumns = std::min(columns, n);
    const Vec2 used(static_cast<float>(usedColumns) * (cell_.x + spacing_.x) - spacing_.x,
                    static_cast<float>(rows) * (cell_.y + spacing_.y) - spacing_.y);
    const bool wide = constraint_ == Constraint::FixedRowCount;
    Fit(self, wide ? 0 : 1, std::max(0.f, wide ? used.x : used.y));
    const Vec2 origin = AlignmentOffset(self, glm::max(used, Vec2(0.f)));
    for (int i = 0; i < n; ++i) {
        const Vec2 cellIndex(static_cast<float>(i % columns), static_cast<float>(i / columns));
        Place(*children[i], origin + cellIndex * (cell_ + spacing_), cell_);
    }
}

}  // namespace engine
