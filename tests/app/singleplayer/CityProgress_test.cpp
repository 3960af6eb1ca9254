// A city's progress counts cleared levels, not follower goals; a level is
// open once the one before it has been finished, won or lost.
#include "app/singleplayer/CityProgress.h"

#include <gtest/gtest.h>

namespace {

using app::CityDataNode;

// Marks the first `finished` levels as opening the next and the first `cleared` as won. Neither
// number may exceed `count`, as the indexing is unchecked.
std::vector<CityDataNode> cityProgressNodes(int count, int cleared, int finished) {
    std::vector<CityDataNode> nodes(static_cast<std::size_t>(count), CityDataNode(250));
    for (int i = 0; i < finished; ++i)
        nodes[static_cast<std::size_t>(i)].UnlockNextNode = true;
    for (int i = 0; i < cleared; ++i)
        nodes[static_cast<std::size_t>(i)].IsCleared = true;
    return nodes;
}

TEST(CityProgress, CountsClearedLevelsAndTheirShare) {
    const std::vector<CityDataNode> nodes = cityProgressNodes(16, 4, 6);
    EXPECT_EQ(app::CityProgress::CurrentFollowers(nodes), 4) << "levels, not follower goals";
    EXPECT_EQ(app::CityProgress::TotalFollowers(nodes), 16);
    // 4 cleared of 16 gives 0.25; the two levels finished without being cleared add nothing.
    EXPECT_FLOAT_EQ(app::CityProgress::FillFraction(nodes), 0.25f);
    EXPECT_FLOAT_EQ(app::CityProgress::FillFraction({}), 0) << "a city without levels";
}

TEST(CityProgress, ALevelOpensOnceTheOneBeforeIsFinished) {
    const std::vector<CityDataNode> nodes = cityProgressNodes(4, 0, 2);
    // Levels 0 and 1 are finished but not cleared, so losses are enough to open 1 and 2. Level 0
    // has none before it and is open; 3 waits for 2.
    const bool open[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(app::CityProgress::IsNodeOpen(nodes, i), open[i]) << i;
    // Indexes just outside the list, on either side, count as closed.
    EXPECT_FALSE(app::CityProgress::IsNodeOpen(nodes, -1));
    EXPECT_FALSE(app::CityProgress::IsNodeOpen(nodes, 4));
}

}  // namespace
