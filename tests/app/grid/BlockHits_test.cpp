/*
 * A run of three candies in row 2 is matched with different blocks under or beside it, and the
 * tests read what the board asked of the view and what the score still wants. The match only
 * creates actions, so block and tile counts are checked first. Playing the actions out with
 * settle() then shows the final cells.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

using app::SinglePlayerObjectiveType;

// No two neighbours are equal here, so the planted candies are the only run on the board.
const std::vector<std::string> kBlockFiller{"DMGVDM", "GVDMGV", "DMGVDM",
                                            "GVDMGV", "DMGVDM", "GVDMGV"};

class BlockHitsTest : public BoardFixture {
public:
    BlockHitsTest() { reset(); }
    // It runs again for each case of a table. The view is assigned in place because the board
    // holds its address, and the objectives are added after the score reset, each starting at 5.
    void reset() {
        view = RecordingView{};
        owner->Score().Reset();
        setRows(kBlockFiller);
        for (int x : {1, 2, 3})
            board->GetVirtualCellAt(x, 2)->virtualTile =
                std::make_shared<app::VirtualTile>(TileType::TileCandy, GridIndex{x, 2});
        for (auto o : {SinglePlayerObjectiveType::BreakIceBlocks,
                       SinglePlayerObjectiveType::BreakConcreteBlocks,
                       SinglePlayerObjectiveType::BreakJellyBlocks})
            owner->Score().AddSinglePlayerObjective(o, 5);
    }
    // Counts actions made, whether or not they have started.
    int count(CellComponentActionType type) const {
        int n = 0;
        for (const auto& a : view.made)
            n += a->type == type;
        return n;
    }
    float remaining(SinglePlayerObjectiveType o) const {
        return owner->Score().ObjectiveTotals().at(o);
    }
    void match() {
        float score = 0;
        board->CheckMatchesOnCells({{2, 2}}, score, false, true, nullptr, true);
    }
};

// Three blocks are hit at once, so a matching objective goes from 5 to 2. Jelly is the one kind
// here that lets the tiles match as well; None lowers neither objective.
TEST_F(BlockHitsTest, EachBlockKindUnderAMatchedTile) {
    struct Case {
        BlockType block;
        int blockActions;
        int matchActions;
        SinglePlayerObjectiveType lowered;
        bool tilesStay;
    } cases[] = {
        {BlockType::ICE, 3, 0, SinglePlayerObjectiveType::BreakIceBlocks, true},
        {BlockType::LOCK, 3, 0, SinglePlayerObjectiveType::None, true},
        {BlockType::JELLY, 3, 3, SinglePlayerObjectiveType::BreakJellyBlocks, false},
        {BlockType::EMPTY, 0, 0, SinglePlayerObjectiveType::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::BlockTypeName(c.block));
        reset();
        auto& fresh = *this;
        for (int x : {1, 2, 3})
            fresh.setBlock({x, 2}, c.block);
        fresh.match();
        EXPECT_EQ(fresh.count(CellComponentActionType::DestroyBlock), c.blockActions);
        EXPECT_EQ(fresh.count(CellComponentActionType::Match), c.matchActions);
        for (auto o : {SinglePlayerObjectiveType::BreakIceBlocks,
                       SinglePlayerObjectiveType::BreakJellyBlocks})
            EXPECT_EQ(fresh.remaining(o), o == c.lowered ? 2.0f : 5.0f);
        fresh.settle();
        EXPECT_EQ(fresh.at({2, 2}) == 'C', c.tilesStay);
        if (c.tilesStay) {
            EXPECT_EQ(fresh.view.idleChecks, 1) << "an empty refill hands over";
        }
    }
}

TEST_F(BlockHitsTest, ConcreteTouchingTwoMatchedTilesIsHitOnceAndFalls) {
    // The tile is taken out first so that the cell holds concrete alone. This block lies below the
    // candy at (2, 2) and the other above the one at (1, 2), which makes two hits and lowers the
    // objective from 5 to 3.
    board->ClearTileAt({2, 1});
    setBlock({2, 1}, BlockType::CONCRETE);
    board->ClearTileAt({1, 3});
    setBlock({1, 3}, BlockType::CONCRETE);
    match();
    EXPECT_EQ(count(CellComponentActionType::DestroyBlock), 2);
    EXPECT_EQ(remaining(SinglePlayerObjectiveType::BreakConcreteBlocks), 3);
    settle();
    EXPECT_EQ(board->GetVirtualCellAt(2, 1)->virtualBlock, nullptr);
    EXPECT_NE(board->TileAt({2, 1}), nullptr) << "the cleared concrete cell is filled";
}

}  // namespace
}  // namespace board_test
