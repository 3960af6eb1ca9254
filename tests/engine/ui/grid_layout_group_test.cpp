/*
 * Checks where a grid layout puts the first and last of five children, and how many columns it
 * reports, by running one test body over a table of cases. UiFixture supplies the world and the
 * root canvas, and a case supplies the constraint and the alignment. layout() is called directly,
 * so no frame has to pass before the rects are read. Rects are measured from the lower-left
 * corner, so a lower row has a smaller y.
 */
#include "engine/ui/grid_layout_group.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

namespace {

using eng::ChildAlignment;
using eng::GridLayoutGroup;
using eng::Rect;

// Five children in 100x50 cells, spacing 10 x 5, inside a 400x300 panel at the origin.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // Columns for FixedColumnCount and rows for FixedRowCount; the Flexible cases pass 1 and still
    // expect three columns.
    int count;
    ChildAlignment alignment;
    int columns;
    Rect first, last;
};

class GridLayoutTest : public uitest::UiFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, FillsRowsLeftToRightTopToBottom) {
    const GridCase& c = GetParam();
    auto* panel = box("Panel", canvas, {0, 0, 400, 300});
    auto* grid = panel->addComponent<GridLayoutGroup>();
    grid->setCellSize({100, 50});
    grid->setSpacing({10, 5});
    grid->setConstraint(c.constraint, c.count);
    grid->setChildAlignment(c.alignment);
    std::vector<eng::GameObject*> kids;
    // The cells start at 30x30 and are expected at 100x50, so the layout has to resize its
    // children as well as move them.
    for (int i = 0; i < 5; ++i)
        kids.push_back(box("Cell", panel, {0, 0, 30, 30}));

    grid->layout();
    EXPECT_EQ(grid->columnsFor(5), c.columns);
    EXPECT_EQ(kids.front()->rectTransform()->worldRect(), c.first);
    EXPECT_EQ(kids.back()->rectTransform()->worldRect(), c.last);
}

// Flexible fits (400 + 10) / (100 + 10) = 3.7, so three columns; the fifth child lands in the
// second row and column, at x 110 and y 300 - 55 - 50 = 195. OneRow puts it at 4 * 110 = 440, past
// the panel's edge, because a fixed row count does not wrap. Centred has a 320x105 block, which
// leaves 80 across and 195 up, so it starts 40 from the left and 97.5 from the bottom.
INSTANTIATE_TEST_SUITE_P(Cases, GridLayoutTest,
                         ::testing::Values(GridCase{"FlexibleFitsThree",
                                                    GridLayoutGroup::Constraint::Flexible,
                                                    1,
                                                    ChildAlignment::UpperLeft,
                                                    3,
                                                    {0, 250, 100, 50},
                                                    {110, 195, 100, 50}},
                                           GridCase{"TwoColumns",
                                                    GridLayoutGroup::Constraint::FixedColumnCount,
                                                    2,
                                                    ChildAlignment::UpperLeft,
                                                    2,
                                                    {0, 250, 100, 50},
                                                    {0, 140, 100, 50}},
                                           GridCase{"OneRow",
                                                    GridLayoutGroup::Constraint::FixedRowCount,
                                                    1,
                                                    ChildAlignment::UpperLeft,
                                                    5,
                                                    {0, 250, 100, 50},
                                                    {440, 250, 100, 50}},
                                           GridCase{"Centred",
                                                    GridLayoutGroup::Constraint::Flexible,
                                                    1,
                                                    ChildAlignment::MiddleCenter,
                                                    3,
                                                    {40, 152.5f, 100, 50},
                                                    {150, 97.5f, 100, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
