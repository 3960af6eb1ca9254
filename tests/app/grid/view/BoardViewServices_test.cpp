// The playback's default services reach the turn owner of the board and
// the world's quest tracker.
#include <gtest/gtest.h>

#include "app/grid/view/BoardViewFixture.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/quests/QuestTracker.h"
#include "engine/game_object.h"

namespace {

// Plays a match on the view's default services and then uses BoardViewServices by itself. In the
// first test SetServices(nullptr) selects the defaults, and they credit the owner held by the
// PlayerManager, which therefore has to be on the match before the action is played. The second
// test takes the tracker lookup through its stages: no board, a board whose world has no tracker,
// and a tracker that counts the call.
TEST(BoardViewDefaultServices, CreditTheTurnOwnerAsTheMatchStarts) {
    test::BoardView b;
    b.build({"MD"});
    app::PlayerManager manager;
    auto owner = std::make_shared<app::Player>(true);
    manager.setTurnOwner(owner);
    b.match->setPlayers(&manager);
    b.view->SetServices(nullptr);  // the defaults
    auto tile = b.tileAt(1, 0);
    // A single dairy tile carrying ketchup, so one match has to credit both the tile inventory and
    // the seasonings.
    tile->SeasoningType = app::SeasoningTileType::Ketchup;
    b.play({b.view->CreateMatchTileAction(tile, false, true, 0, -1)});
    const int* dairy = owner->TileInventory().get(app::TileType::TileDairy);
    const int* ketchup = owner->Seasonings().get(app::SeasoningTileType::Ketchup);
    ASSERT_NE(dairy, nullptr);
    ASSERT_NE(ketchup, nullptr);
    // Read before stepUntil waits for the action to finish, so the credit cannot depend on the
    // finish.
    EXPECT_EQ(*dairy, 1);
    EXPECT_EQ(*ketchup, 1);
    b.stepUntil([&] { return b.finished == 1; });
    // The manager is declared after the board and so is destroyed before it; the match must drop
    // its pointer first.
    b.match->setPlayers(nullptr);
}

struct IceCountingTracker : app::QuestTracker {
    int cleared = 0;
    void ClearedIceTile1P() override { ++cleared; }
};

TEST(BoardViewDefaultServices, BrokenIceReachesTheWorldsQuestTracker) {
    test::BoardView b;
    b.build({"M"});
    app::BoardViewServices defaults;
    defaults.ClearedIceTile1P();  // no board: nothing to reach
    defaults.setBoard(b.model);
    defaults.ClearedIceTile1P();  // no tracker yet
    auto* quests = b.world.createObject("Quests")->addComponent<IceCountingTracker>();
    defaults.ClearedIceTile1P();
    EXPECT_EQ(quests->cleared, 1);
}

}  // namespace
