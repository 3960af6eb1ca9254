// The move hint: shown on the two tiles of a swap that makes a match,
// refused when a cell cannot show it, withdrawn by the model's swap.
#include <gtest/gtest.h>

#include "BoardViewFixture.h"
#include "TurnRecorder.h"
#include "app/grid/level/LevelActions.h"
#include "app/grid/level/TileTable.h"
#include "app/match/PlayerManager.h"

namespace {

class BoardHint : public ::testing::Test {
protected:
    void SetUp() override {
        b.view->SetTurnServices(&turns);
        // One move only: (1,1) down makes the bottom row of dairy.
        b.build({"GVC", "VDG", "DGD"});
        b.step();
        for (int x = 0; x < 3; ++x)  // tiles at rest (a hint starts only then)
            for (int y = 0; y < 3; ++y)
                b.viewAt(x, y)->Idle();
        const auto moves = app::Grid::LevelActions::GetAllPossibleMatches(
            *b.level, b.model->VirtualCells(), app::Grid::TileTable::Default());
        ASSERT_EQ(moves.size(), 1u);
        move = moves[0];
    }
    std::string track(app::GridIndex at) const { return b.viewAt(at.x, at.y)->CurrentAnimation(0); }

    test::BoardView b;
    test::TurnRecorder turns;
    app::Grid::Move move{};
};

TEST_F(BoardHint, ShowsOnBothTilesUntilStopped) {
    EXPECT_FALSE(b.view->AreTilesHinting());
    ASSERT_TRUE(b.view->ShowHint());
    EXPECT_TRUE(b.view->AreTilesHinting());
    EXPECT_EQ(track(move[0]), "tile_hint");
    EXPECT_EQ(track(move[1]), "tile_hint");
    EXPECT_TRUE(b.view->HintingTilesContainIndices(move[0], {-1, -1}));
    EXPECT_TRUE(b.view->HintingTilesContainIndices({0, 2}, move[1]));
    EXPECT_FALSE(b.view->HintingTilesContainIndices({0, 2}, {2, 2}));

    b.view->StopHinting();
    EXPECT_FALSE(b.view->AreTilesHinting());
    EXPECT_FALSE(b.view->HintingTilesContainIndices(move[0], move[1]));
    EXPECT_EQ(track(move[0]), "tile_idle");
}

TEST_F(BoardHint, SecondCellShowingBlankRefusesTheHint) {
    b.viewAt(move[1].x, move[1].y)->SetTileType(app::TileType::TileBlank);
    EXPECT_FALSE(b.view->ShowHint());
    EXPECT_FALSE(b.view->AreTilesHinting());
    EXPECT_NE(track(move[0]), "tile_hint");
}

TEST_F(BoardHint, NoMoveNoHint) {
    test::BoardView still;
    still.build({"GVC", "VCG", "DGM"});
    EXPECT_FALSE(still.view->ShowHint());
    EXPECT_FALSE(still.view->AreTilesHinting());
}

TEST_F(BoardHint, SwapOfAHintedCellWithdrawsIt) {
    ASSERT_TRUE(b.view->ShowHint());
    b.view->StopHintingIfInvolves({0, 2}, {2, 2});
    EXPECT_TRUE(b.view->AreTilesHinting());
    b.model->PerformSwap(move[0], move[1]);
    EXPECT_FALSE(b.view->AreTilesHinting());
}

TEST(BoardHintBinding, TheTurnCycleReachesTheHintFromTheFirstFrame) {
    app::PlayerManager manager;
    {
        test::BoardView b;
        manager.setMatch(&b.context);
        b.build({"GVC", "VDG", "DGD"});
        ASSERT_TRUE(manager.View().areTilesHinting);
        EXPECT_FALSE(manager.View().areTilesHinting());
        manager.View().stopHinting();
        // The view goes while its match is still there.
        b.world.destroyImmediate(&b.view->gameObject());
    }
    // The view is gone: the turn cycle no longer reaches it.
    EXPECT_FALSE(manager.View().showHint);
}

}  // namespace
