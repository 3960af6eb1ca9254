// The playback's default services reach the turn owner of the board.
#include <gtest/gtest.h>

#include "app/grid/view/BoardViewFixture.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"

namespace {

TEST(BoardViewDefaultServices, CreditTheTurnOwnerAsTheMatchStarts) {
    test::BoardView b;
    b.build({"MD"});
    app::PlayerManager manager;
    auto owner = std::make_shared<app::Player>(true);
    manager.setTurnOwner(owner);
    b.match->setPlayers(&manager);
    b.view->SetServices(nullptr);  // the defaults
    auto tile = b.tileAt(1, 0);
    tile->SeasoningType = app::SeasoningTileType::Ketchup;
    b.play({b.view->CreateMatchTileAction(tile, false, true, 0, -1)});
    const int* dairy = owner->TileInventory().get(app::TileType::TileDairy);
    const int* ketchup = owner->Seasonings().get(app::SeasoningTileType::Ketchup);
    ASSERT_NE(dairy, nullptr);
    ASSERT_NE(ketchup, nullptr);
    EXPECT_EQ(*dairy, 1);
    EXPECT_EQ(*ketchup, 1);
    b.stepUntil([&] { return b.finished == 1; });
    b.match->setPlayers(nullptr);
}

}  // namespace
