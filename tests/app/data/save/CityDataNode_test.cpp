// A match's end on a campaign level node: any end opens the next node, a
// win clears it for good (and frees its replay), a loss on a node never cleared prices a replay by
// the city (every three cities dearer), halfway prices going to the even.
#include "app/data/save/CityDataNode.h"

#include <gtest/gtest.h>

namespace {

struct ReplayPriceCase {
    int city;
    float factor;
    int price;
};

TEST(CityDataNode, ALossOnANewNodePricesTheReplayByTheCity) {
    const ReplayPriceCase cases[] = {{0, 25, 25},  {2, 25, 25},   {3, 25, 50},   {5, 25, 50},
                                     {6, 25, 75},  {11, 25, 100}, {14, 25, 125}, {0, 2.5f, 2},
                                     {3, 2.5f, 5}, {6, 2.5f, 8},  {0, 0, 0}};
    for (const ReplayPriceCase& c : cases) {
        app::CityDataNode node(100);
        node.SetNodeClearedState(false, c.city, c.factor);
        EXPECT_EQ(node.CoinRequirementToStart, c.price) << c.city << " x " << c.factor;
        EXPECT_TRUE(node.UnlockNextNode);
        EXPECT_FALSE(node.IsCleared);
    }
}

// A price left from a loss would make a cleared node demand payment.
TEST(CityDataNode, AWinClearsAndDropsAPriceAlreadySet) {
    app::CityDataNode node(100);
    node.SetNodeClearedState(false, 0, 25);
    node.SetNodeClearedState(true, 0, 25);
    EXPECT_TRUE(node.IsCleared);
    EXPECT_EQ(node.CoinRequirementToStart, 0);
    EXPECT_EQ(node.State(), app::SINGLE_PLAYER_NODE_STATE::CLEARED);
}

TEST(CityDataNode, ALossOnAClearedNodeCostsNothing) {
    app::CityDataNode node(100);
    node.IsCleared = true;
    node.SetNodeClearedState(false, 9, 25);
    EXPECT_TRUE(node.IsCleared);
    EXPECT_EQ(node.CoinRequirementToStart, 0);
    EXPECT_TRUE(node.UnlockNextNode);
}

}  // namespace
