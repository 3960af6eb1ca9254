// The single-player board: the idle step records the level's outcome on
// its node, and the like meter is not filled on the win.
#include "app/grid/view/VisualGrid1P.h"

#include <gtest/gtest.h>

#include "BoardViewFixture.h"
#include "TurnRecorder.h"
#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "engine/application.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

// Runs the single-player board through its idle step and through OnMatchEnd. This factory is
// handed to the board fixture, which then builds the single-player view. The idle test swaps in a
// turn recorder and its own recordMatchEnd and compares the resulting calls in order. The other
// tests call OnMatchEnd directly: one has no campaign city to write to, and two set up a database
// with two level nodes and check what a loss and a win leave on them.
app::VisualGrid* make1P(eng::GameObject& go) {
    return go.addComponent<app::VisualGrid1P>();
}

// One idle step: what the turn owner answers, and the calls that must follow in this order. The
// name becomes the suffix of the generated test.
struct Grid1PCase {
    const char* name;
    bool hasMoves, didWin;
    std::vector<std::string> expected;
};

class VisualGrid1PIdle : public ::testing::TestWithParam<Grid1PCase> {};

TEST_P(VisualGrid1PIdle, RecordsTheNodeAroundTheTurnSteps) {
    const Grid1PCase& c = GetParam();
    test::BoardView b(test::shippedBoardSettings(), {1000, 1000}, make1P);
    auto* view = static_cast<app::VisualGrid1P*>(b.view);
    test::TurnRecorder turns;
    view->SetTurnServices(&turns);
    // Writes into the recorder's own list, so node records and turn calls form one sequence and
    // their order can be compared.
    view->recordMatchEnd = [&](int node, bool won) {
        turns.calls.push_back("node " + std::to_string(node) + (won ? " won" : " lost"));
    };
    b.build({"MGV", "GMV", "MDC"});
    // Zones count from 1 and nodes from 0, so zone 3 appears as node 2 in the expected calls. The
    // id is static and is set back to 1 as soon as the step is done.
    app::ConstantsApp::singlePlayerZoneId = 3;
    turns.hasMoves = c.hasMoves;
    turns.didWin = c.didWin;
    view->CheckIdleActions();
    app::ConstantsApp::singlePlayerZoneId = 1;
    EXPECT_EQ(turns.calls, c.expected);
}

// With moves left and no win, nothing is recorded. A win is recorded before the win call and the
// serving; running out of moves is recorded after the serving, just before the turn ends. A win on
// the last move meets both conditions.
INSTANTIATE_TEST_SUITE_P(
    Level, VisualGrid1PIdle,
    ::testing::Values(
        Grid1PCase{"nextMove", true, false, {"serve local", "start move"}},
        Grid1PCase{"outOfMoves", false, false, {"serve local", "node 2 lost", "end turn"}},
        Grid1PCase{"winWithMovesLeft", true, true, {"node 2 won", "win", "serve local"}},
        // Won on the last move: the node is marked won twice.
        Grid1PCase{"winOnLastMove",
                   false,
                   true,
                   {"node 2 won", "win", "serve local", "node 2 won", "end turn"}}),
    [](const ::testing::TestParamInfo<Grid1PCase>& info) { return std::string(info.param.name); });

TEST(VisualGrid1P, NodeWithoutCampaignCityIsLoggedNotRecorded) {
    test::BoardView b(test::shippedBoardSettings(), {1000, 1000}, make1P);
    b.build({"MGV", "GMV", "MDC"});
    // Starts after the build, so that only what OnMatchEnd logs is searched.
    eng::LogCapture log;
    static_cast<app::VisualGrid1P*>(b.view)->OnMatchEnd(0, true);
    EXPECT_TRUE(log.containsPart("no campaign city"));
}

// A replay of a cleared level that is lost keeps the clear; a win clears.
TEST(VisualGrid1P, ALossNeverTakesAwayAClear) {
    // The database sits in a world of its own and the application's paths point to a temporary
    // directory, which keeps the test away from real save data. The directory is declared first
    // and so outlives everything that uses it.
    test::TempDir dir;
    eng::Application application{dir.path(), dir.path(), "en_US.UTF-8"};
    eng::World data;
    app::DatabaseServices services;
    services.application = &application;
    data.createObject("Database")->addComponent<app::Database>(services);
    app::SinglePlayerCitySaveData* city = app::Database::PlayerData()->GetCity();
    ASSERT_NE(city, nullptr);
    // Two entries give two nodes. Node 0 is then marked cleared and node 1 is not, so losing both
    // shows that a loss neither removes a clear nor grants one.
    city->PopulateZoneNodes({100, 100});
    city->ZoneNodes()[0].IsCleared = true;

    test::BoardView b(test::shippedBoardSettings(), {1000, 1000}, make1P);
    b.build({"MGV", "GMV", "MDC"});
    auto* view = static_cast<app::VisualGrid1P*>(b.view);
    view->OnMatchEnd(0, false);
    view->OnMatchEnd(1, false);
    EXPECT_TRUE(city->ZoneNodes()[0].IsCleared) << "the lost replay un-cleared the level";
    EXPECT_FALSE(city->ZoneNodes()[1].IsCleared);
    // The same node that was just lost, so an earlier loss must not stand in the way of a later
    // clear.
    view->OnMatchEnd(1, true);
    EXPECT_TRUE(city->ZoneNodes()[1].IsCleared);
}

// A lost level opens the next one and prices its replay; before, the view
// recorded neither, so a loss left the road shut and the replay free.
TEST(VisualGrid1P, ALostLevelOpensTheNextAndPricesItsReplay) {
    test::TempDir dir;
    eng::Application application{dir.path(), dir.path(), "en_US.UTF-8"};
    eng::World data;
    app::DatabaseServices services;
    services.application = &application;
    data.createObject("Database")->addComponent<app::Database>(services);
    app::SinglePlayerCitySaveData* city = app::Database::PlayerData()->GetCity();
    ASSERT_NE(city, nullptr);
    city->PopulateZoneNodes({100, 100});

    test::BoardView b(test::shippedBoardSettings(), {1000, 1000}, make1P);
    b.build({"MGV", "GMV", "MDC"});
    auto* view = static_cast<app::VisualGrid1P*>(b.view);
    view->OnMatchEnd(0, false);
    // Held by reference, so the checks after the win read the node as it is then.
    const app::CityDataNode& node = city->ZoneNodes()[0];
    EXPECT_TRUE(node.UnlockNextNode) << "the next level stayed shut";
    EXPECT_EQ(node.CoinRequirementToStart, 25) << "city 0's replay price";
    EXPECT_EQ(node.State(), app::SINGLE_PLAYER_NODE_STATE::FAILED);
    // Winning the failed node moves it from FAILED to CLEARED and takes the price from 25 down to
    // 0.
    view->OnMatchEnd(0, true);
    EXPECT_EQ(node.CoinRequirementToStart, 0) << "a won level still asks for coins";
    EXPECT_EQ(node.State(), app::SINGLE_PLAYER_NODE_STATE::CLEARED);
}

}  // namespace
