// Board set-up: the model built from a generated layout, the seeded scatter
// of seasoning tiles and random blocks, and the rejoin rebuild.
#include "app/grid/level/BoardSetup.h"

#include <gtest/gtest.h>

#include "app/grid/VirtualGrid.h"
#include "app/grid/level/LevelActions.h"
#include "app/grid/level/LevelFixture.h"
#include "app/match/LevelManager.h"
#include "app/match/PlayerManager.h"
#include "app/network/BoardRejoin.h"
#include "app/states/GameplayBoardMatch.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "pw/random/SeededRandom.h"

namespace {

using app::BlockType;
using app::GridIndex;
using app::SeasoningTileType;
using app::SpecialTileType;
using app::TileType;
using app::VirtualGrid;
using app::Grid::BoardSetup;
using app::Grid::CellEntry;
using app::Grid::LevelActions;
using app::Grid::TileTable;

// One text per cell: kind, special, seasoning and block, column by column.
std::string describe(const VirtualGrid& board, bool blankAsEmpty = false) {
    // A missing tile gives "-", a block adds "#" and its number, and "|" closes each column. Two
    // boards with equal texts therefore agree in size, tiles and blocks, and a failed comparison
    // shows the differing cell.
    std::string out;
    for (const auto& column : board.VirtualCells()) {
        for (const app::VirtualCell& cell : column) {
            const app::VirtualTile* t = cell.virtualTile.get();
            // With blankAsEmpty a placeholder tile reads as no tile, so a board that has
            // placeholders can be compared with a rebuilt one that has none.
            if (t && !(blankAsEmpty && t->Type == TileType::TileBlank))
                out += std::to_string(static_cast<int>(t->Type)) + "/" +
                       std::to_string(static_cast<int>(t->SpecialType)) + "/" +
                       std::to_string(static_cast<int>(t->SeasoningType));
            else
                out += "-";
            // Written whether or not there is a tile, so a blocked cell without one reads as "-#"
            // and the block's number.
            if (cell.virtualBlock)
                out += "#" + std::to_string(static_cast<int>(cell.virtualBlock->blockType));
            out += " ";
        }
        out += "|";
    }
    return out;
}

class BoardSetupTest : public ::testing::Test {
protected:
    // The random sessions are static and outlive a test, so each test starts them from the same
    // state.
    void SetUp() override { pw::Random::resetForTests(11); }

    // The world owns the board, so the reference holds as long as the fixture does. The counter
    // gives each object its own name, as several tests need two boards at once.
    VirtualGrid& newBoard() {
        return *world.createObject("Board " + std::to_string(boards++))
                    ->addComponent<VirtualGrid>();
    }
    static std::int32_t session() { return pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID); }
    // Works out where a state stands after a number of draws, on a separate generator so that the
    // session is not moved. If session() equals advanced(s, n), set-up made n draws from s, which
    // is how the tests below count them.
    static std::int32_t advanced(std::int32_t state, int draws) {
        pw::SeededRandom r(state);
        for (int i = 0; i < draws; ++i)
            r.random();
        return r.seed();
    }
    // The session state once the generator alone has run on the level.
    std::int32_t afterGeneration(const app::Grid::LevelData& level) {
        // This moves the session, which does no harm to a later Generate: that call starts again
        // from the level's seed and passes through this same state before it scatters anything.
        LevelActions::GenerateLevel(level, tiles);
        return session();
    }
    // Takes a plain function pointer, so the lambdas passed in cannot capture anything.
    static int count(const VirtualGrid& b, bool (*pred)(const app::VirtualCell&)) {
        int n = 0;
        for (const auto& column : b.VirtualCells())
            for (const auto& cell : column)
                n += pred(cell) ? 1 : 0;
        return n;
    }

    eng::World world;
    TileTable tiles = TileTable::Default();
    int boards = 0;
};

TEST_F(BoardSetupTest, SameSeedBuildsTheSameBoardCellByCell) {
    test::LevelDraft draft;
    draft.seasonings = {SeasoningTileType::Ketchup, SeasoningTileType::Basil};
    // The ranges are open here, so the number of seasonings and blocks is drawn as well and has to
    // repeat with the rest.
    draft.minSeasoning = 1, draft.maxSeasoning = 3;
    draft.blocks = {BlockType::ICE, BlockType::LOCK, BlockType::CONCRETE};
    draft.minBlock = 2, draft.maxBlock = 4;
    auto level = test::makeLevel(draft);
    VirtualGrid& first = newBoard();
    app::PlayerManager players;
    // Only the first board gets a match. Set-up hands the level's seasonings to the match's
    // players, and the second board must come out the same without one.
    auto* match = first.gameObject().addComponent<app::GameplayBoardMatch>();
    match->setPlayers(&players);
    first.SetMatch(match);
    const auto layoutA = BoardSetup::Generate(first, *level, tiles);
    // Read before the second Generate, which starts the session over; both runs must end in the
    // same state.
    const std::int32_t endA = session();
    VirtualGrid& second = newBoard();
    const auto layoutB = BoardSetup::Generate(second, *level, tiles);
    EXPECT_EQ(describe(first), describe(second));
    EXPECT_EQ(test::render(layoutA), test::render(layoutB));
    EXPECT_EQ(session(), endA);
    EXPECT_EQ(first.TotalSeasoningsSpawned(), second.TotalSeasoningsSpawned());
    EXPECT_EQ(first.Width(), 7);
    EXPECT_EQ(players.SeasoningTypes, draft.seasonings);
}

// Pinned so that every build and every phone agrees on this board.
TEST_F(BoardSetupTest, FixedSeedGivesThePinnedBoard) {
    test::LevelDraft draft;
    draft.width = 4, draft.height = 3;
    draft.seed = 777;
    draft.seasonings = {SeasoningTileType::Ketchup, SeasoningTileType::Basil};
    // Equal limits fix the number at two. In the text below, (0, 0) and (3, 1) carry a seasoning,
    // and (0, 2) and (2, 2) carry a block.
    draft.minSeasoning = draft.maxSeasoning = 2;
    draft.blocks = {BlockType::ICE, BlockType::CONCRETE};
    draft.minBlock = draft.maxBlock = 2;
    VirtualGrid& board = newBoard();
    BoardSetup::Generate(board, *test::makeLevel(draft), tiles);
    // Columns from the left, cells from the bottom: kind/special/seasoning#block.
    EXPECT_EQ(describe(board),
              "0/0/2 2/0/0 0/0/0#1 |"
              "4/0/0 3/0/0 2/0/0 |"
              "0/0/0 1/0/0 4/0/0#1 |"
              "3/0/0 0/0/1 1/0/0 |");
}

// The match hands its seed in: a level carrying another seed still gives
// the board of the seed handed in.
TEST_F(BoardSetupTest, TheSeedHandedInGivesThePinnedBoard) {
    test::LevelDraft draft;
    draft.width = 4, draft.height = 3;
    // Differs from the 777 passed to Generate below. The expected text is that of the test above,
    // so if the level's own seed were used this would fail.
    draft.seed = 31;
    draft.seasonings = {SeasoningTileType::Ketchup, SeasoningTileType::Basil};
    draft.minSeasoning = draft.maxSeasoning = 2;
    draft.blocks = {BlockType::ICE, BlockType::CONCRETE};
    draft.minBlock = draft.maxBlock = 2;
    VirtualGrid& board = newBoard();
    BoardSetup::Generate(board, *test::makeLevel(draft), tiles, 777);
    EXPECT_EQ(describe(board),
              "0/0/2 2/0/0 0/0/0#1 |"
              "4/0/0 3/0/0 2/0/0 |"
              "0/0/0 1/0/0 4/0/0#1 |"
              "3/0/0 0/0/1 1/0/0 |");
}

// Each scatter costs one draw for the count and two for each item, the cell and the kind. Two
// seasonings cost 1 + 2 * 2 = 5 draws, even with a single kind to choose from, and the last case
// costs 5 + 1 + 3 * 2 = 12. A list with nothing to place costs no draw, not even for the count,
// but a count of 0 costs one.
TEST_F(BoardSetupTest, DrawsTheCountsThenEachCellAndKindInOrder) {
    const struct Case {
        const char* name;
        std::vector<SeasoningTileType> seasonings;
        int seasoningCount;
        std::vector<BlockType> blocks;
        int blockCount;
        int draws;  // after the generation's
    } cases[] = {
        {"nothing to scatter", {}, 3, {}, 3, 0},
        {"only EMPTY blocks", {}, 0, {BlockType::EMPTY}, 3, 0},
        {"two seasonings", {SeasoningTileType::Gold}, 2, {}, 0, 1 + 2 * 2},
        {"a block count of 0", {}, 0, {BlockType::LOCK}, 0, 1},
        {"both",
         {SeasoningTileType::Gold, SeasoningTileType::Mayo},
         2,
         {BlockType::ICE, BlockType::EMPTY},
         3,
         1 + 2 * 2 + 1 + 3 * 2},
    };
    for (const Case& c : cases) {
        test::LevelDraft draft;
        draft.seasonings = c.seasonings;
        draft.minSeasoning = draft.maxSeasoning = c.seasoningCount;
        draft.blocks = c.blocks;
        draft.minBlock = draft.maxBlock = c.blockCount;
        auto level = test::makeLevel(draft);
        // Taken before the board is set up, so that the draws of the generator can be told apart
        // from those of the scatter.
        const std::int32_t generated = afterGeneration(*level);
        VirtualGrid& board = newBoard();
        BoardSetup::Generate(board, *level, tiles);
        EXPECT_EQ(session(), advanced(generated, c.draws)) << c.name;
        const int seasoned = count(board, [](const app::VirtualCell& cell) {
            return cell.virtualTile && cell.virtualTile->HasSeasoning();
        });
        EXPECT_EQ(seasoned, c.seasonings.empty() ? 0 : c.seasoningCount) << c.name;
        EXPECT_EQ(board.TotalSeasoningsSpawned(), seasoned) << c.name;
        const int blocked =
            count(board, [](const app::VirtualCell& cell) { return cell.virtualBlock != nullptr; });
        // Made into a std::string because comparing two char pointers would compare addresses, not
        // text. Only that case has both a real block kind and a count above 0.
        EXPECT_EQ(blocked, c.name == std::string("both") ? 3 : 0) << c.name;
        // A cell gets at most one of the two.
        EXPECT_EQ(count(board,
                        [](const app::VirtualCell& cell) {
                            return cell.virtualBlock && cell.virtualTile &&
                                   cell.virtualTile->HasSeasoning();
                        }),
                  0)
            << c.name;
    }
}

TEST_F(BoardSetupTest, ScatterStopsWhenTheCandidatesRunOut) {
    // Two cells with tiles, the rest concrete: five seasonings drawn, two placed.
    test::LevelDraft draft;
    // Concrete cells are no candidates for seasoning, which leaves two of the nine. The count is
    // still drawn as five, but the scatter ends after the second item.
    draft.width = 3, draft.height = 3;
    draft.layout = test::uniformLayout(3, 3, CellEntry::BlockConcrete);
    draft.layout[0].cellEntryArray[0] = CellEntry::TileRed;
    draft.layout[2].cellEntryArray[2] = CellEntry::TileBlue;
    draft.seasonings = {SeasoningTileType::Caviar};
    draft.minSeasoning = draft.maxSeasoning = 5;
    auto level = test::makeLevel(draft);
    VirtualGrid& board = newBoard();
    BoardSetup::Generate(board, *level, tiles);
    // A layout with no tiles left to chance costs the generator no draw, so counting starts at the
    // seed itself. The three seasonings that find no cell draw nothing: 1 + 2 * 2 = 5.
    EXPECT_EQ(session(), advanced(draft.seed, 1 + 2 * 2));
    EXPECT_EQ(board.TotalSeasoningsSpawned(), 2);
    EXPECT_EQ(board.GetVirtualCellAt(0, 0)->virtualTile->SeasoningType, SeasoningTileType::Caviar);
    // A hand-made concrete cell holds a placeholder tile on a new board.
    EXPECT_EQ(board.GetVirtualCellAt(1, 1)->virtualTile->Type, TileType::TileBlank);
    EXPECT_EQ(board.GetVirtualCellAt(1, 1)->virtualBlock->blockType, BlockType::CONCRETE);
}

TEST_F(BoardSetupTest, RandomConcreteClearsTheTileButNeverADropTile) {
    test::LevelDraft draft;
    draft.width = 2, draft.height = 2;
    // One entry can hold a tile and a block together, so each cell but one starts as a red tile
    // under jelly.
    draft.layout = test::uniformLayout(2, 2, CellEntry::TileRed | CellEntry::BlockJelly);
    draft.layout[1].cellEntryArray[1] = CellEntry::TileSpDrop;
    draft.blocks = {BlockType::CONCRETE};
    // Four blocks for four cells, so the drop cell is sure to be picked at some point.
    draft.minBlock = draft.maxBlock = 4;
    auto level = test::makeLevel(draft);
    VirtualGrid& board = newBoard();
    const auto layout = BoardSetup::Generate(board, *level, tiles);
    // The pick that falls on the drop tile still costs its two draws, 1 + 4 * 2 = 9 in all, though
    // only three blocks are placed.
    EXPECT_EQ(session(), advanced(draft.seed, 1 + 4 * 2));  // every draw made
    for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
        const app::VirtualCell* cell = board.GetVirtualCellAt(x, y);
        EXPECT_EQ(cell->virtualTile, nullptr);
        EXPECT_EQ(cell->virtualBlock->blockType, BlockType::CONCRETE);  // replaced the jelly
        // The returned layout has to follow the scatter too, or it would still describe the tiles
        // that the concrete removed.
        EXPECT_EQ(layout.at(x, y).TileData, nullptr);
        EXPECT_EQ(layout.at(x, y).BlockData, BlockType::CONCRETE);
    }
    const app::VirtualCell* drop = board.GetVirtualCellAt(1, 1);
    ASSERT_NE(drop->virtualTile, nullptr);
    EXPECT_EQ(drop->virtualTile->Type, TileType::TileSinglePlayerDrop);
    EXPECT_EQ(drop->virtualBlock, nullptr);
    // The layout points at the table's own definition here, so the table must outlive it.
    EXPECT_EQ(layout.at(1, 1).TileData, tiles.Find(TileType::TileSinglePlayerDrop));
}

class BoardRejoinTest : public BoardSetupTest {
protected:
    void SetUp() override {
        // The base version resets the random sessions and would not run by itself once overridden.
        BoardSetupTest::SetUp();
        levels = world.createObject("Levels")->addComponent<app::LevelManager>();
        test::LevelDraft draft;
        draft.kingdom = 2;
        draft.seasonings = {SeasoningTileType::Gravy, SeasoningTileType::Basil};
        draft.minSeasoning = draft.maxSeasoning = 3;
        draft.blocks = {BlockType::ICE, BlockType::CONCRETE};
        draft.minBlock = draft.maxBlock = 3;
        draft.layout = test::uniformLayout(7, 7, CellEntry::AnyTile);
        draft.layout[3].cellEntryArray[3] = CellEntry::BlockEmpty;
        // The records used below name kingdom 2 and level 1, which is the second entry, the level
        // drafted here. The first entry is a plain default level, so loading the wrong one would
        // show.
        levels->setKingdomLevels(2, {test::makeLevel({}), test::makeLevel(draft)});
    }
    // The sender's snapshot of a board it set up for the level record.
    app::FullStateData snapshotOf(VirtualGrid& sender, app::LevelRecord record) {
        BoardSetup::Generate(sender, *levels->LoadLevelData(record), levels->Tiles());
        // Marks one tile by hand so that the snapshot has a special to carry over. This needs a
        // tile at (0, 0): concrete landing there would have cleared it, so another seed or draft
        // may call for another cell.
        sender.GetVirtualCellAt(0, 0)->virtualTile->SpecialType = SpecialTileType::Burst;
        app::FullStateData state;
        state.LevelData = record;
        // Read after set-up, so the snapshot carries the point the random session has reached and
        // not the seed the level began with.
        state.RandomSeed = session();
        state.NumSeasoningsSpawned = sender.TotalSeasoningsSpawned();
        state.GridData = app::Network::GridData::FromBoard(sender.VirtualCells());
        return state;
    }
    app::LevelManager* levels = nullptr;
};

TEST_F(BoardRejoinTest, RejoinedBoardMatchesTheSendersAndGoesOnFromItsSeed) {
    VirtualGrid& sender = newBoard();
    const app::FullStateData state = snapshotOf(sender, {2, 1, 8080});
    // Drawn after the snapshot was taken, so it is the first number the rejoined board should draw
    // as well.
    const int senderNext = pw::Random::randomInt(0, 1000, LevelActions::RANDOM_SESSION_ID);

    // Moves the session well away from the sender's. Without this the two draws could agree only
    // because both boards share one session in this test.
    pw::Random::setSeed(LevelActions::RANDOM_SESSION_ID, 1);  // the rejoining phone's own state
    VirtualGrid& rejoined = newBoard();
    auto layout = app::BoardRejoin::Rejoin(rejoined, *levels, state);
    ASSERT_TRUE(layout);
    // Placeholder tiles are not sent: the rebuilt board has none.
    EXPECT_EQ(describe(rejoined), describe(sender, true));
    EXPECT_EQ(rejoined.TotalSeasoningsSpawned(), sender.TotalSeasoningsSpawned());
    // Equal only if the rejoin put the received state back and made no draw of its own after that.
    EXPECT_EQ(pw::Random::randomInt(0, 1000, LevelActions::RANDOM_SESSION_ID), senderNext);
    EXPECT_EQ(levels->CurrentLevelData(), levels->KingdomLevels(2)[1].get());
    // The layout's definitions are its own and carry the special kind.
    ASSERT_NE(layout->at(0, 0).TileData, nullptr);
    EXPECT_EQ(layout->at(0, 0).TileData->SpecialTileType(), SpecialTileType::Burst);
    // Being separate from the table's entry, this definition can carry the burst without changing
    // the definition that other boards use.
    EXPECT_NE(layout->at(0, 0).TileData, levels->Tiles().Find(layout->at(0, 0).TileData->Type()));
}

TEST_F(BoardRejoinTest, TileWithBothSpecialAndSeasoningKeepsTheSpecial) {
    app::FullStateData state;
    state.LevelData = {2, 1, 1};
    // One cell is enough, although the level itself is laid out 7 by 7: the size of the rebuilt
    // board comes from the snapshot.
    state.GridData.Width = 1, state.GridData.Height = 1;
    app::Network::CellData cell;
    cell.tileData = app::Network::TileData{TileType::TileMeat, SpecialTileType::Horizontal,
                                           SeasoningTileType::Ketchup};
    state.GridData.CellDataColumns = {{{cell}}};
    VirtualGrid& board = newBoard();
    ASSERT_TRUE(app::BoardRejoin::Rejoin(board, *levels, state));
    const app::VirtualTile& tile = *board.GetVirtualCellAt(0, 0)->virtualTile;
    EXPECT_EQ(tile.SpecialType, SpecialTileType::Horizontal);
    EXPECT_EQ(tile.SeasoningType, SeasoningTileType::None);

    state.NumSeasoningsSpawned = -4;  // a count below 0 is no count
    eng::LogCapture log;
    // The same board is rebuilt a second time. The bad count does not refuse the snapshot; it is
    // taken as 0 and logged.
    ASSERT_TRUE(app::BoardRejoin::Rejoin(board, *levels, state));
    EXPECT_EQ(board.TotalSeasoningsSpawned(), 0);
    EXPECT_TRUE(log.containsPart("received seasoning count -4 taken as 0"));
}

TEST_F(BoardRejoinTest, SnapshotThatIsNoBoardOrNamesNoLevelIsRefused) {
    VirtualGrid& sender = newBoard();
    app::FullStateData bad = snapshotOf(sender, {2, 1, 77});
    // Leaves one column fewer than the stated width, so the snapshot no longer describes a full
    // board.
    bad.GridData.CellDataColumns.pop_back();
    VirtualGrid& board = newBoard();
    // Together with the seed below, this shows that the refusal comes before anything is touched:
    // neither the cells nor the random session may change.
    const std::string before = describe(board);
    const std::int32_t seed = session();
    eng::LogCapture log;
    EXPECT_FALSE(app::BoardRejoin::Rejoin(board, *levels, bad));
    EXPECT_TRUE(log.containsPart("refused the received board"));
    EXPECT_EQ(describe(board), before);
    EXPECT_EQ(session(), seed);

    // A complete snapshot this time, so only the level number can be at fault. Kingdom 2 has two
    // levels, and 9 names neither.
    app::FullStateData unknownLevel = snapshotOf(sender, {2, 1, 77});
    unknownLevel.LevelData.LevelID = 9;
    EXPECT_FALSE(app::BoardRejoin::Rejoin(board, *levels, unknownLevel));
    EXPECT_TRUE(log.containsPart("no level for the received match state"));
}

}  // namespace
