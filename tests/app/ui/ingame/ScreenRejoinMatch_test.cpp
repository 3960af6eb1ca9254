// The rejoin screen of a phone that comes back to its interrupted match
// (also after a restart: the hub keeps the running match in the
// preferences), and the time-out that keeps it from waiting for ever.
#include "app/ui/ingame/ScreenRejoinMatch.h"

#include <gtest/gtest.h>

#include <ctime>

#include "app/network/NetworkHub.h"
#include "app/startup/StartupFixture.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace {

using app::NetworkHub;
using app::NetworkHubState;

// Covers how a phone that died in a match gets back in or gives up. A test writes the record into
// the preferences, starts a hub that picks the match up from it, then opens the screen, which asks
// the hub for a rejoin. The join itself is replaced by a list of asked ids, so an answer comes
// only when a test calls HandleMatchJoined, and otherwise the time-out runs. The outcome is read
// from the raised flows, the hub's held match and the stored key.
class ScreenRejoinMatchTest : public test::StartupFixture {
protected:
    ScreenRejoinMatchTest() {
        app::ScreenRejoinMatch::registerType();
        // Both values are static and outlive a test, so they are cleared here and again in the
        // destructor. A snapshot left over would turn a later test's time-out into a resume.
        app::Main::FullStateData.reset();
        app::Main::ReconnectUsingAI = false;
    }
    ~ScreenRejoinMatchTest() override {
        app::Main::FullStateData.reset();
        app::Main::ReconnectUsingAI = false;
    }
    // The record a phone leaves behind when it dies in a match `age` s old.
    void interruptedMatch(long age, const std::string& text = {}) {
        // savedAt is in whole seconds: an age of 10 gives a record saved ten seconds ago. A
        // non-empty text replaces the whole record, and the age then has no effect.
        const long long at = static_cast<long long>(std::time(nullptr)) - age;
        prefs.setString(NetworkHub::kRejoinMatchKey,
                        text.empty() ? R"({"matchId":"m-7","savedAt":)" + std::to_string(at) +
                                           R"(,"isHost":true,"opponentUserID":"them"})"
                                     : text);
    }
    // The record has to be written before this call, because the tests check the hub's state right
    // after it without running a frame.
    NetworkHub* startHub() {
        hub = world->createObject("Hub")->addComponent<NetworkHub>();
        hub->rejoinMatch = [this](const std::string& id) { rejoined.push_back(id); };
        return hub;
    }
    app::ScreenRejoinMatch* open() {
        auto* screen = openScreen<app::ScreenRejoinMatch>("RejoinMatchScreen");
        frame();
        return screen;
    }

    NetworkHub* hub = nullptr;
    std::vector<std::string> rejoined;
};

TEST_F(ScreenRejoinMatchTest, ARestartedPhoneHoldsItsRunningMatchForARejoin) {
    interruptedMatch(10);
    startHub();
    EXPECT_EQ(hub->State, NetworkHubState::Disconnected);
    ASSERT_TRUE(hub->HoldsMatch());
    EXPECT_EQ(hub->Match()->matchId, "m-7");
    EXPECT_TRUE(hub->IsHost());
    EXPECT_EQ(hub->OpponentUserID(), "them");
}

TEST_F(ScreenRejoinMatchTest, AStaleOrUnreadableRecordIsDropped) {
    interruptedMatch(60);
    startHub();
    EXPECT_FALSE(hub->HoldsMatch()) << "past the turn time-out the computer has the place";
    EXPECT_EQ(hub->State, NetworkHubState::Idle);
    EXPECT_FALSE(prefs.hasKey(NetworkHub::kRejoinMatchKey));
    // The first hub goes before the second starts, so only the new one answers for the unreadable
    // record.
    world->destroyImmediate(&hub->gameObject());
    interruptedMatch(0, "{not json");
    eng::LogCapture log;
    startHub();
    EXPECT_FALSE(hub->HoldsMatch());
    EXPECT_TRUE(
        log.contains("NetworkHub: the interrupted match's record does not read; it is dropped"));
}

TEST_F(ScreenRejoinMatchTest, NoAnswerWithinTheTimeOutLeavesForTheMainHub) {
    interruptedMatch(5);
    startHub();
    auto* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(rejoined, std::vector<std::string>{"m-7"});
    // Together with the next wait this brackets the time-out: not yet after 14 seconds, over by
    // 16.
    seconds(14);
    EXPECT_FALSE(raised(app::FLOW::MAIN_HUB_OPEN)) << "still waiting";
    seconds(2);
    EXPECT_TRUE(raised(app::FLOW::MAIN_HUB_OPEN)) << "not left on this screen for ever";
    EXPECT_FALSE(hub->HoldsMatch());
    EXPECT_FALSE(prefs.hasKey(NetworkHub::kRejoinMatchKey));
    EXPECT_FALSE(raised(app::FLOW::RECONNECT_TO_GAMEPLAY)) << "there is nothing to rebuild";
}

TEST_F(ScreenRejoinMatchTest, WithASnapshotTheTimeOutResumesAgainstTheComputer) {
    interruptedMatch(5);
    startHub();
    open();
    // Set after the screen has opened, so the snapshot must be looked for when the time runs out,
    // not on opening. An empty one is enough to choose the resume.
    app::Main::FullStateData = std::make_shared<app::FullStateData>();
    seconds(16);
    EXPECT_TRUE(app::Main::ReconnectUsingAI);
    EXPECT_TRUE(raised(app::FLOW::RECONNECT_TO_GAMEPLAY));
}

TEST_F(ScreenRejoinMatchTest, AgainstTheComputerItAsksNoServerAndResumesAfterFiveSeconds) {
    interruptedMatch(5);
    startHub();
    app::Main::ReconnectUsingAI = true;
    open();
    seconds(4.5);
    EXPECT_FALSE(raised(app::FLOW::RECONNECT_TO_GAMEPLAY));
    seconds(1);
    EXPECT_TRUE(raised(app::FLOW::RECONNECT_TO_GAMEPLAY));
    EXPECT_TRUE(rejoined.empty());
}

TEST_F(ScreenRejoinMatchTest, AnEmptyMatchIsLeftForTheMainHubOnce) {
    interruptedMatch(5);
    startHub();
    open();
    // The answer names the held match but brings no opponent to play on with.
    hub->HandleMatchJoined(platform::Match{"m-7", false, "", 1, {}, {"me", "s", "n"}});
    seconds(0.5);
    // Counted rather than just looked for, since a second raise in the half second would otherwise
    // pass unnoticed.
    int opened = 0;
    for (const auto& f : flows)
        opened += f.flow == app::FLOW::MAIN_HUB_OPEN;
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(hub->HoldsMatch());
}

TEST_F(ScreenRejoinMatchTest, AFailedJoinGoesToTheMainHub) {
    interruptedMatch(5);
    startHub();
    open();
    hub->HandleMatchJoined(std::nullopt);
    frame();
    EXPECT_TRUE(raised(app::FLOW::MAIN_HUB_OPEN));
}

}  // namespace
