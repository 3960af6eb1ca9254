/*
 * Checks how a score prices a match, tracks single-player objectives and reacts to the totals of
 * both players. The fixture lays out a board of five by three, and the price cases turn grid
 * positions into its live tiles before asking the owner's score for a price. Objective updates
 * lower a remaining amount, and a meal objective also brings a queue of customer requests. The
 * single-player flag and the customer draw are static, so they have to be put back after use.
 */
#include "app/match/Score.h"

#include <gtest/gtest.h>

#include "../grid/BoardFixture.h"
#include "app/match/ScreenPulse.h"
#include "app/shell/Main.h"

namespace board_test {
namespace {

using app::SinglePlayerObjectiveType;
using app::VirtualTilePtr;

class ScoreTest : public BoardFixture {
public:
    ScoreTest() { setRows({"DMGVD", "GVDMG", "DMGVD"}); }
    ~ScoreTest() override { app::Main::isSinglePlayerFlow = false; }

    std::vector<VirtualTilePtr> tiles(const std::vector<GridIndex>& at) {
        std::vector<VirtualTilePtr> out;
        for (GridIndex i : at)
            out.push_back(board->TileAt(i));
        return out;
    }
};

// In a set the price per tile grows with the length: 3 x 10, 4 x 15 and 5 x 20 give 30, 60 and
// 100, while five tiles outside a set stay at 50. A seasoned tile adds 5 and a special one 15. The
// multiplier counts on top of one, so 1 turns 30 into 60. With resolve false, the look-ahead cases
// gain a further 1000 for the special and 500 for the seasoned tile.
TEST_F(ScoreTest, PricesFollowTheFormulaWithDefaultTuning) {
    const std::vector<GridIndex> three{{0, 1}, {1, 1}, {2, 1}};
    const std::vector<GridIndex> four{{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    const std::vector<GridIndex> five{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    struct Case {
        const char* name;
        std::vector<std::vector<GridIndex>> sets;
        std::vector<GridIndex> matched;
        float multiplier;
        bool resolve;
        GridIndex seasoned, special;
        float price;
    } cases[] = {
        {"three in a line", {three}, three, 0, true, {-1, -1}, {-1, -1}, 30},
        {"four", {four}, four, 0, true, {-1, -1}, {-1, -1}, 60},
        {"five", {five}, five, 0, true, {-1, -1}, {-1, -1}, 100},
        {"three, one seasoned", {three}, three, 0, true, {1, 1}, {-1, -1}, 35},
        {"three one cascade later", {three}, three, 1, true, {-1, -1}, {-1, -1}, 60},
        {"five outside a set", {}, five, 0, true, {-1, -1}, {-1, -1}, 50},
        {"no sets, a special", {}, three, 0, true, {-1, -1}, {1, 1}, 45},
        {"look-ahead, a special", {}, three, 0, false, {-1, -1}, {1, 1}, 1045},
        {"look-ahead, seasoned in a set", {three}, three, 0, false, {1, 1}, {-1, -1}, 535},
    };
    for (const Case& c : cases) {
        // Each case needs a new board, because a seasoned or special tile left by the one before
        // would change the price.
        setRows({"DMGVD", "GVDMG", "DMGVD"});
        // An x of -1 marks a case without such a tile.
        if (c.seasoned.x >= 0)
            board->GetVirtualCellAt(c.seasoned)->virtualTile = std::make_shared<app::VirtualTile>(
                TileType::TileVeg, c.seasoned, app::SeasoningTileType::Basil);
        if (c.special.x >= 0) setSpecial(c.special, app::SpecialTileType::Vertical);
        const float price =
            owner->Score().GetScoreFromMatch(&c.sets, tiles(c.matched), c.multiplier, c.resolve);
        EXPECT_EQ(price, c.price) << c.name;
    }
}

// Taking 5 from the remaining 2 stops at zero and reports 0 once. Neither the later update of the
// finished objective nor the one for an untracked kind raises an event.
TEST_F(ScoreTest, ObjectivesAreLoweredToZeroAndThenLeftAlone) {
    app::Score& score = owner->Score();
    std::vector<float> events;
    score.OnObjectiveUpdate.add([&](SinglePlayerObjectiveType, float v) { events.push_back(v); });
    EXPECT_TRUE(score.DidWinSinglePlayerLevel()) << "nothing tracked";
    score.AddSinglePlayerObjective(SinglePlayerObjectiveType::BreakIceBlocks, 2);
    EXPECT_FALSE(score.DidWinSinglePlayerLevel());
    score.UpdateObjective(SinglePlayerObjectiveType::BreakIceBlocks, 5);
    score.UpdateObjective(SinglePlayerObjectiveType::BreakIceBlocks, 1);
    score.UpdateObjective(SinglePlayerObjectiveType::GetLikes, 1);
    EXPECT_EQ(events, std::vector<float>{0});
    EXPECT_TRUE(score.DidWinSinglePlayerLevel());
}

TEST_F(ScoreTest, AddingRaisesTheTotalEvenForZero) {
    int raised = 0;
    owner->Score().OnTotalUpdate.add([&](float) { ++raised; });
    owner->Score().Add(0);
    EXPECT_EQ(raised, 1);
}

TEST_F(ScoreTest, TheDangerPulseStartsWhenTheOpponentNearsTheThreshold) {
    auto* pulse = world.createObject("Pulse")->addComponent<app::ScreenPulse>();
    context.pulse.set(pulse);
    auto local = std::make_shared<app::Player>(true);
    auto other = std::make_shared<app::Player>(false);
    manager.InitializePlayers(local, other, 3);
    manager.setTurnOwner(other);
    manager.setWinThreshold(1000);
    struct Case {
        float opponent;
        bool singlePlayer;
        int pulses;
    } cases[] = {{910, false, 1}, {899, false, 0}, {950, true, 0}};
    for (const Case& c : cases) {
        // The count runs on over the cases, so only the difference shows whether this one pulsed.
        const int before = pulse->pulses();
        app::Main::isSinglePlayerFlow = c.singlePlayer;
        other->Score().setTotal(c.opponent);
        // The local player's own gain triggers the check, though the opponent's total decides it:
        // with a threshold of 1000, 910 starts a pulse and 899 does not.
        local->Score().Add(5);
        EXPECT_EQ(pulse->pulses() - before, c.pulses) << c.opponent;
    }
    EXPECT_EQ(pulse->color(), (eng::Color{0.9647059f, 0.0627451f, 0.28627452f, 1}));
}

TEST_F(ScoreTest, CustomerRequestsFillFromTheIngredientsAndMoveOn) {
    app::Score& score = owner->Score();
    EXPECT_EQ(score.GetCurrentCustomerRequest(), TileType::TileBlank);
    std::vector<int> draws{1, 1, 2, 3, 4};  // the second 1 repeats: drawn again
    std::size_t next = 0;
    app::Score::customerDraw = [&](int count) {
        EXPECT_EQ(count, 5);
        return draws[next++ % draws.size()];
    };
    score.AddSinglePlayerObjective(SinglePlayerObjectiveType::ServeMeals, 3);
    ASSERT_TRUE(score.CustomerRequests());
    EXPECT_EQ(*score.CustomerRequests(),
              (app::Score::Requests{TileType::TileMeat, TileType::TileGrain, TileType::TileVeg}));
    // Serving one meal leaves the current request blank; the next one appears only when it is
    // enqueued.
    score.UpdateObjective(SinglePlayerObjectiveType::ServeMeals, 1);
    EXPECT_EQ(score.GetCurrentCustomerRequest(), TileType::TileBlank) << "served";
    score.EnqueueCustomerRequest();
    EXPECT_EQ(score.GetCurrentCustomerRequest(), TileType::TileGrain);
    // The static hook captures this test's locals by reference and must not outlive them.
    app::Score::customerDraw = nullptr;
}

TEST_F(ScoreTest, FloatingScoreOfNoTilesIsTheOrigin) {
    EXPECT_EQ(owner->Score().GetFloatingScoreSpawnPosition({}), (eng::Vec2{0, 0}));
    EXPECT_EQ(owner->Score().GetFloatingScoreSpawnPosition(tiles({{2, 1}})), (eng::Vec2{2, 1}));
}

}  // namespace
}  // namespace board_test
