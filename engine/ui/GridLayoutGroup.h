#pragma once
// Children in cells of one size, filled row by row from the top-left. The column count
// follows from the width (flexible), or is fixed, or follows from a fixed row count.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    void SetCellSize(Vec2 size) { cell_ = size; }
    Vec2 CellSize() const { return cell_; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    void SetConstraint(Constraint constraint, int count = 1);

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

private:
    int Columns(const RectTransform& self, int childCount) const;

    Vec2 cell_{100.f};
    Vec2 spacing_{0.f};
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 1;
};

}  // namespace engine
