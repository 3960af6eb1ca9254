// The developer's way into a match against the computer: the real match
// start from the hub, with the hub's screens gone and the computer opposite;
// and the refusals of a start that cannot happen.
#include "app/shell/ComputerMatch.h"

#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/match/PlayerManager.h"
#include "app/states/GameStateGameplay.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"

namespace {

TEST(ComputerMatchTest, StartsAComputerMatchInTheKingdomThroughTheMatchStart) {
    test::FlowWorld w;
    app::Database::PlayerData()->setIsFirstPlay(false);
    w.perform(app::FLOW::MAIN_HUB_OPEN);
    std::string why;
    ASSERT_TRUE(app::ComputerMatch::Start(w.world, 1, &why)) << why;
    EXPECT_EQ(app::Database::PlayerData()->KingdomID(), 1);
    ASSERT_TRUE(app::ScreenPvpMatchmaking::OtherPlayer);
    EXPECT_EQ(app::ScreenPvpMatchmaking::OtherPlayer->ControlType(),
              app::Player::PlayerControlType::AI);
    EXPECT_EQ(app::ScreenPvpMatchmaking::LocalPlayer->ControlType(),
              app::Player::PlayerControlType::Manual);
    w.frames(40);
    ASSERT_TRUE(app::GameStateGameplay::Instance()) << "the gameplay scene is up";
    EXPECT_FALSE(w.openScreens().count("MainHubScreen")) << "the hub's screens left";
    EXPECT_FALSE(app::ComputerMatch::Start(w.world, 1, &why)) << "not over a running match";
    EXPECT_NE(why.find("running"), std::string::npos);
}

TEST(ComputerMatchTest, AKingdomOutsideTheEnabledOnesIsRefused) {
    test::FlowWorld w;
    std::string why;
    for (int kingdom : {-1, 99}) {
        EXPECT_FALSE(app::ComputerMatch::Start(w.world, kingdom, &why)) << kingdom;
        EXPECT_NE(why.find("not playable"), std::string::npos) << why;
    }
    EXPECT_FALSE(app::GameStateGameplay::Instance());
}

}  // namespace
