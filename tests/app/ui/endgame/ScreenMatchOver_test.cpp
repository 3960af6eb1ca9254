// The least end screen: without a finished match it grants nothing (and
// says so once); Continue returns to the hub once.
#include "app/ui/endgame/ScreenMatchOver.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/data/save/CollectionFixture.h"

namespace {

using app::FLOW;

class ScreenMatchOverTest : public test::CollectionFixture {};

TEST_F(ScreenMatchOverTest, WithoutAFinishedMatchNothingIsGranted) {
    player().setCoins(100);
    auto* screen = world.createObject("End")->addComponent<app::ScreenMatchOver>();
    frame();
    EXPECT_EQ(screen->grantRewards(), 0);
    EXPECT_EQ(player().Coins(), 100);
    EXPECT_EQ(inventory().GetKingdomData(0).TotalGamesPlayed(), 0);
}

TEST_F(ScreenMatchOverTest, ContinueReturnsToTheHubOnce) {
    auto* screen = world.createObject("End")->addComponent<app::ScreenMatchOver>();
    frame();
    flows.clear();
    screen->OnClickContinue();
    screen->OnClickContinue();
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::END_GAME_RETURN});
}

}  // namespace
