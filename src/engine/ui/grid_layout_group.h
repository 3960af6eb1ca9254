// Children in equal cells, left to right then top to bottom. The column
// count follows the width (flexible) or is fixed by a column or row count.
#pragma once

#include "engine/ui/layout_group.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s) { cellSize_ = s; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) { spacing_ = s; }
    Constraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }
    void setConstraint(Constraint c, int count = 1) {
        constraint_ = c;
        constraintCount_ = count < 1 ? 1 : count;
    }

    // Columns used for n children.
    int columnsFor(int n) const;
    void layout() override;

private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 1;
};

}  // namespace eng
