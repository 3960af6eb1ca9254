// The rules of a challenge over small records of its own: the follower
// bar, which rewards it has reached, which nodes can be tapped, and the map
// layout, which places each node in its own cell.
#include "app/ui/challenges/ChallengeRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::ChallengeData;
using app::ChallengeDataNode;
using app::ChallengeNodeSaveData;
using app::ChallengeSaveData;
namespace rules = app::ChallengeRules;

ChallengeData rulesChallenge(std::vector<int> values, std::vector<int> thresholds) {
    ChallengeData data;
    for (int v : values)
        data.Nodes.push_back({v, -1});
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        app::RewardData reward;
        reward.Initialize(app::REWARD_TYPE::COIN, "icons/icon_coin", {"10"});
        data.rewards.push_back(reward);
    }
    data.thresholds = std::move(thresholds);
    return data;
}

ChallengeSaveData rulesSave(std::size_t nodes, int cleared) {
    ChallengeSaveData save;
    save.FitNodes(nodes);
    for (int i = 0; i < cleared; ++i)
        save.nodes[static_cast<std::size_t>(i)].IsCleared = true;
    return save;
}

TEST(ChallengeRulesTest, TwoOfThreeNodesClearedFillHalfTheBarAndReachTheFirstReward) {
    const ChallengeData data = rulesChallenge({1, 2, 3}, {3, 4});
    ChallengeSaveData save = rulesSave(3, 2);
    EXPECT_FLOAT_EQ(rules::FillAmount(data, save), 0.5f);
    EXPECT_EQ(rules::RewardsReached(data, save), std::vector<int>{0});
    save.rewardsGranted.push_back(0);
    EXPECT_TRUE(rules::RewardsReached(data, save).empty());
}

TEST(ChallengeRulesTest, AChallengeWorthNothingShowsAnEmptyBar) {
    ChallengeData data;
    EXPECT_EQ(rules::FillAmount(data, ChallengeSaveData{}), 0.0f);
    EXPECT_EQ(rules::MarkerX(3, 0, 700), 350.0f);
}

TEST(ChallengeRulesTest, ALostNodePricesItsRetryAndAWinClearsIt) {
    ChallengeNodeSaveData node;
    node.SetNodeClearedState(false, 2);
    EXPECT_EQ(node.DiamondRequirementToStart, 20);
    EXPECT_EQ(node.State(), app::CHALLENGE_NODE_STATE::FAILED);
    node.SetNodeClearedState(true, 2);
    EXPECT_EQ(node.State(), app::CHALLENGE_NODE_STATE::CLEARED);
    EXPECT_EQ(node.DiamondRequirementToStart, 0);
}

TEST(ChallengeRulesTest, WhichNodesCanBeTapped) {
    struct Case {
        int truck;
        bool owns, cleared;
        int price;
        bool clickable;
    };
    const Case cases[] = {
        {-1, false, false, 0, true},   // open, any truck
        {-1, false, true, 0, false},   // cleared
        {-1, false, false, 20, true},  // lost, priced
        {4, false, false, 0, false},   // asks a truck not owned
        {4, true, false, 0, true},     // that truck owned
    };
    for (const Case& c : cases) {
        ChallengeNodeSaveData state;
        state.IsCleared = c.cleared;
        state.DiamondRequirementToStart = c.price;
        EXPECT_EQ(rules::IsClickable({1, c.truck}, state, c.owns), c.clickable)
            << c.truck << " " << c.cleared << " " << c.price;
    }
}

// The layout copied for this screen took both the column and the row from
// the index modulo the columns, so node 3 of a 3 x 3 map sat on node 0.
TEST(ChallengeRulesTest, NoTwoNodesShareACell) {
    for (auto [columns, rows, count] :
         {std::tuple{3, 3, 8}, std::tuple{4, 3, 12}, std::tuple{2, 5, 9}}) {
        std::vector<rules::Place> places;
        for (int i = 0; i < count; ++i)
            places.push_back(rules::NodePlace(i, columns, rows, 840, 840));
        for (int i = 0; i < count; ++i) {
            const rules::Place& a = places[static_cast<std::size_t>(i)];
            EXPECT_LE(std::abs(a.x) + a.width / 2, 420.5f) << i;
            EXPECT_LE(std::abs(a.y) + a.height / 2, 420.5f) << i;
            for (int j = 0; j < i; ++j) {
                const rules::Place& b = places[static_cast<std::size_t>(j)];
                const bool apart = std::abs(a.x - b.x) >= a.width - 0.01f ||
                                   std::abs(a.y - b.y) >= a.height - 0.01f;
                EXPECT_TRUE(apart) << columns << "x" << rows << ": " << i << " on " << j;
            }
        }
    }
    // Row by row from the top left.
    const rules::Place first = rules::NodePlace(0, 3, 3, 900, 900);
    const rules::Place fourth = rules::NodePlace(3, 3, 3, 900, 900);
    EXPECT_FLOAT_EQ(first.x, -300);
    EXPECT_FLOAT_EQ(first.y, 300);
    EXPECT_FLOAT_EQ(fourth.x, -300);
    EXPECT_FLOAT_EQ(fourth.y, 0);
}

TEST(ChallengeRulesTest, MoreNodesThanTheGridHoldsGetMoreRows) {
    ChallengeData data = rulesChallenge({1, 1, 1, 1, 1, 1, 1}, {});
    data.MapDimensions = {3, 2};
    EXPECT_EQ(data.Rows(), 3);
    data.MapDimensions = {0};
    EXPECT_EQ(data.Columns(), 1);
    EXPECT_EQ(data.Rows(), 7);
}

}  // namespace
