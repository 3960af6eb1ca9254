// What the stage does for the board: a serve fills the like meter of the
// stage's own match, and a stage without a meter leaves it at that.
#include <gtest/gtest.h>

#include <memory>

#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

TEST(BattleBoardTest, AServeFillsTheMatchsLikeMeterOnTheTurnOwnersSide) {
    eng::World world;
    app::MatchContext match(world);
    match.Attach();
    app::PlayerManager players;
    players.setMatch(&match);
    auto local = std::make_shared<app::Player>(true);
    auto other = std::make_shared<app::Player>(false);
    players.InitializePlayers(local, other, 3);
    auto* battle = world.createObject("Battle")->addComponent<app::BattleManager>();
    match.stage.set(battle);
    battle->FillLikeMeter(true);  // no meter in the match: nothing to fill

    auto* meter = world.createUIObject("Likes")->addComponent<app::LikeMeter>();
    match.likes.set(meter);
    ASSERT_FALSE(meter->IsFilling());
    battle->FillLikeMeter(false);
    EXPECT_TRUE(meter->IsFilling());
}

}  // namespace
