// The quit confirmation: confirming forfeits (the end-game screen opens,
// once); cancelling closes this prompt and then the in-match menu.
#include "app/ui/ScreenQuitConfirm.h"

#include <gtest/gtest.h>

#include "app/common/ConstantsEvent.h"
#include "app/network/MatchTransport.h"
#include "app/network/NetworkHub.h"
#include "app/shell/Main.h"
#include "engine/world.h"

namespace {

// Records the flow events in the order they are raised, so a test can compare the whole sequence
// and notice an extra one.
class ScreenQuitConfirmTest : public ::testing::Test {
protected:
    ScreenQuitConfirmTest() {
        flows = app::ConstantsEvent::eventFlow.subscribe(
            [this](app::FLOW f, app::GameStateEnum) { raised.push_back(f); });
        screen = world.createObject("QuitConfirm")->addComponent<app::ScreenQuitConfirm>();
    }
    // The callback writes to this fixture, so the subscription ends before the members go.
    ~ScreenQuitConfirmTest() override { flows.reset(); }
    eng::World world;
    app::ScreenQuitConfirm* screen = nullptr;
    std::vector<app::FLOW> raised;
    eng::Subscription flows;
};

TEST_F(ScreenQuitConfirmTest, ConfirmingForfeitsOnceInEitherMode) {
    for (bool singlePlayer : {false, true}) {
        raised.clear();
        app::Main::isSinglePlayerFlow = singlePlayer;
        // A new prompt for each mode, because a prompt that has forfeited once does not do so
        // again.
        auto* prompt = world.createObject("Quit")->addComponent<app::ScreenQuitConfirm>();
        prompt->onButtonConfirm();
        // The second press must add nothing: the list below holds a single END_GAME_OPEN.
        prompt->onButtonConfirm();
        EXPECT_EQ(raised, std::vector<app::FLOW>{app::FLOW::END_GAME_OPEN}) << singlePlayer;
    }
    // The flag is static and would carry over into later tests.
    app::Main::isSinglePlayerFlow = false;
}

TEST_F(ScreenQuitConfirmTest, CancelClosesThePromptThenTheMenu) {
    screen->onButtonCancel();
    // Confirming after a cancel does nothing, so the list holds the two closes and no
    // END_GAME_OPEN.
    screen->onButtonConfirm();
    EXPECT_EQ(raised, (std::vector<app::FLOW>{app::FLOW::QUIT_CONFIRM_CLOSE,
                                              app::FLOW::GAMEPLAY_MENU_CLOSE}));
}

}  // namespace

namespace {

// A transport that answers at once and counts the leaves.
class CountingTransport : public app::MatchTransport {
public:
    void setMatchEvents(Events) override {}
    void sendMatchState(const std::string&, std::int64_t, const std::string&) override {}
    // Calls done before returning, so the whole leave, with whatever the hub does on its
    // completion, happens inside onButtonConfirm().
    void leaveMatch(const std::string&, std::function<void()> done) override {
        ++leaves;
        done();
    }
    void stopMatchmaking(std::function<void()> done) override { done(); }
    void disconnect() override { ++disconnects; }
    int leaves = 0;
    int disconnects = 0;
};

// Quitting an online match leaves it on the server, yet only the end-game
// screen opens: the leave's way back to the hub would cut through it.
TEST_F(ScreenQuitConfirmTest, AnOnlineQuitLeavesTheMatchAndOpensOnlyTheEndGameScreen) {
    app::Main::isSinglePlayerFlow = false;
    auto* hub = world.createObject("NetworkHub")->addComponent<app::NetworkHub>();
    CountingTransport transport;
    // Posted actions also run on the spot, so no frame is needed before the checks.
    hub->post = [](std::function<void()> action) { action(); };
    hub->localUserId = [] { return std::string("user-0"); };
    hub->setTransport(&transport);
    platform::Match match;
    match.matchId = "match-1";
    match.size = 1;
    match.self = {"user-0", "session-0", "name-0"};
    // Joining is what makes the hub hold a match; without it there would be nothing to leave.
    hub->HandleMatchJoined(match);
    ASSERT_TRUE(hub->HoldsMatch());
    // Drops any flow raised by joining, so that only those of the quit are compared.
    raised.clear();
    screen->onButtonConfirm();
    EXPECT_EQ(transport.leaves, 1);
    EXPECT_FALSE(hub->HoldsMatch());
    EXPECT_EQ(raised, std::vector<app::FLOW>{app::FLOW::END_GAME_OPEN});
    // The transport is local to this test while the hub lives on in the fixture's world, so the
    // hub must let go of it first.
    hub->setTransport(nullptr);
}

}  // namespace

// Quitting a campaign level: before any move nothing in the save changes;
// after a move the level's node counts as failed (next node open, replay
// price set) and the save is written to the device.
#include "app/data/DatabaseFixture.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "engine/file_io.h"
#include "engine/game_object.h"

namespace {

// Sets up a campaign level in progress: zone 2 of the player's city, with a match that has a local
// player and no opponent.
class QuitCampaignLevel : public test::DatabaseFixture {
protected:
    QuitCampaignLevel() {
        app::Main::isSinglePlayerFlow = true;
        app::ConstantsApp::singlePlayerZoneId = 2;
        database = loaded();
        city = app::Database::PlayerData()->GetCity();
        city->PopulateZoneNodes({100, 115, 130});
        // Filling the nodes may mark the city as changed; clearing that lets IsDirty() speak for
        // the quit alone.
        city->setIsDirty(false);
        // The prompt finds the level's players through the world's match.
        context.Attach();
        context.players = &manager;
        local = std::make_shared<app::Player>(true);
        manager.InitializePlayers(local, nullptr, 20);
        manager.setTurnOwner(local);
    }
    // Both values are static and go back to what other tests expect.
    ~QuitCampaignLevel() override {
        app::Main::isSinglePlayerFlow = false;
        app::ConstantsApp::singlePlayerZoneId = 1;
    }
    void quit() {
        world.createObject("Quit")->addComponent<app::ScreenQuitConfirm>()->onButtonConfirm();
    }
    // A file that cannot be read gives an empty string, so a search in it finds nothing and the
    // check fails.
    std::string savedCampaign() { return eng::readFileText(file("SinglePlayerData")).value_or(""); }

    app::Database* database = nullptr;
    app::SinglePlayerCitySaveData* city = nullptr;
    app::MatchContext context{world};
    app::PlayerManager manager;
    app::PlayerPtr local;
};

TEST_F(QuitCampaignLevel, BeforeAnyMoveNothingChanges) {
    // Removed first, so a file found after the quit can only have been written by it.
    std::filesystem::remove(file("SinglePlayerData"));
    quit();
    // Zone ids start at 1 and the nodes at 0, so zone 2 is node 1.
    const app::CityDataNode& node = city->ZoneNodes()[1];
    EXPECT_FALSE(node.UnlockNextNode);
    EXPECT_EQ(node.CoinRequirementToStart, 0);
    EXPECT_FALSE(city->IsDirty());
    EXPECT_FALSE(std::filesystem::exists(file("SinglePlayerData"))) << "the save was written";
}

TEST_F(QuitCampaignLevel, AfterAMoveTheLevelIsFailedAndSavedOnTheDevice) {
    // This move is what separates a failed level from one that was never begun.
    local->UseMoveAction(false);
    ASSERT_TRUE(local->HasMadeMoveThisTurn());
    quit();
    const app::CityDataNode& node = city->ZoneNodes()[1];
    EXPECT_TRUE(node.UnlockNextNode);
    EXPECT_FALSE(node.IsCleared);
    EXPECT_EQ(node.CoinRequirementToStart, 25) << "city 0's replay price";
    EXPECT_FALSE(city->ZoneNodes()[0].UnlockNextNode) << "another node was marked";
    EXPECT_NE(savedCampaign().find("\"CoinRequirementToStart\":25"), std::string::npos);
}

TEST_F(QuitCampaignLevel, ARunningLevelTutorialEnds) {
    auto* tutorial =
        world.createObject("Tutorial")->addComponent<app::SinglePlayerTutorialScreen>();
    // The reference turns null when its object is destroyed, where the plain pointer would dangle.
    // The frame after the quit lets the destruction take place.
    eng::Ref<app::SinglePlayerTutorialScreen> alive(tutorial);
    quit();
    frame();
    EXPECT_EQ(alive.get(), nullptr);
}

}  // namespace
