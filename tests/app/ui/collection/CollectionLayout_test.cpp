/*
 * Checks the collection's ordering and paging arithmetic on literal lists and sizes, without
 * opening a screen. The order functions turn item entries into a list of ids, and the place and
 * dot functions turn an index or a page count into positions.
 */
#include "app/ui/collection/CollectionLayout.h"

#include <gtest/gtest.h>

namespace {

namespace layout = app::collection_layout;
using layout::Entry;

TEST(CollectionLayout, OwnedItemsLeadThenUnlockedOnes) {
    // The second field of an entry is owned and the third is unlocked, so 3 and 5 are owned and 2
    // is only unlocked.
    const std::vector<int> ids = layout::Ordered({{1, false, false},
                                                  {2, false, true},
                                                  {3, true, true},
                                                  {4, false, false},
                                                  {5, true, false}});
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids[0] + ids[1], 3 + 5);  // the two owned, in either order
    EXPECT_EQ(ids[2], 2);
}

TEST(CollectionLayout, TheThreeStartingTrucksLeadAndTrucksAbove100AreLeftOut) {
    // Trucks 0, 1 and 2 lead although they are locked, and 101 drops out although it is owned. The
    // rest follow the usual order, owned 5 before unlocked 4.
    const std::vector<int> ids = layout::TruckOrder({{5, true, true},
                                                     {1, false, false},
                                                     {101, true, true},
                                                     {0, false, false},
                                                     {2, false, false},
                                                     {4, false, true}});
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 5, 4}));
}

TEST(CollectionLayout, TheTwoPromotionalEmotesShowOnlyOnceOwned) {
    // Emotes 12 and 13 are in the same state, unlocked but not owned, yet only 13 is left out.
    EXPECT_EQ(layout::EmoteOrder({{12, false, true}, {13, false, true}, {14, true, true}}),
              (std::vector<int>{14, 12}));
}

TEST(CollectionLayout, CellsFillSixToAPageRowByRow) {
    struct Case {
        int index, page;
        float x, y;
    };
    // Strip 900 wide, visible area 1000 x 700: columns at -300, 0, 300.
    for (const Case& c : {Case{0, 0, -300, 200}, Case{2, 0, 300, 200}, Case{3, 0, -300, -87.5f},
                          Case{6, 1, 700, 200}, Case{11, 1, 1300, -87.5f}}) {
        // Index 11 is page 1, second row, third column: x is one visible width of 1000 plus 300,
        // and y is -87.5.
        const layout::Place place = layout::CellPlace(c.index, 900, 1000, 700);
        EXPECT_EQ(place.page, c.page) << c.index;
        EXPECT_FLOAT_EQ(place.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(place.y, c.y) << c.index;
    }
}

TEST(CollectionLayout, PagesAndTheirDots) {
    EXPECT_EQ(layout::PageCount(0), 0);
    EXPECT_EQ(layout::PageCount(6), 1);
    EXPECT_EQ(layout::PageCount(7), 2);
    EXPECT_TRUE(layout::DotPositions(0, 8).empty());
    // The dots are 55 apart and centred on zero.
    EXPECT_EQ(layout::DotPositions(3, 8), (std::vector<float>{-55, 0, 55}));
    // More pages than the template has dots: only as many dots as exist.
    EXPECT_EQ(layout::DotPositions(9, 2).size(), 2u);
    EXPECT_TRUE(layout::DotPositions(4, 0).empty());
}

}  // namespace
