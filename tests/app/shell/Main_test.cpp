/*
 * Checks Main outside its flow queue: what creation starts, what each frame raises, how focus,
 * pause and activation are passed on, and how it copes with failing or absent services.
 * createMain() stops after creation, while startMain() also runs the first frame, so failures that
 * concern creation are set up before either. Most tests share the fixture's world, services and
 * journal. The tables at the end call a static function that chooses a transition for a city.
 */
#include "app/shell/Main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/SceneLoader.h"
#include "app/shell/ShellFixture.h"
#include "engine/log.h"
#include "pw/scheduling/Scheduling.h"

namespace {

using app::ConstantsApp;
using app::ConstantsEvent;
using app::FLOW;
using app::Main;

class MainTest : public test::ShellFixture {};

TEST_F(MainTest, CreationPreparesTheDeviceAndStartsTheServicesInOrder) {
    eng::LogCapture log;
    createMain();

    // The messaging calls come after the analytics dependency check because they depend on its
    // result: when the check fails, none of them is made.
    EXPECT_EQ(journal.names(), (std::vector<std::string>{
                                   "facebook.init",
                                   "facebook.activateApp",
                                   "googlePlayGames.activate",
                                   "analytics.checkAndFixDependencies",
                                   "messaging.addTokenReceived",
                                   "messaging.addMessageReceived",
                                   "messaging.subscribe",
                                   "messaging.requestPermission",
                               }));
    EXPECT_TRUE(application.runInBackground());
    EXPECT_EQ(application.sleepTimeout(), eng::Application::kNeverSleep);
    EXPECT_EQ(Main::SceneLoader, mainObject->getComponent<app::SceneLoader>());
    // Two null pointers would satisfy the comparison above, so the loader is checked on its own.
    ASSERT_NE(Main::SceneLoader, nullptr);
    EXPECT_TRUE(ConstantsApp::AnalyticsEnabled);
    EXPECT_EQ(services.messaging.last("subscribe")->param("topic"), "TestTopic");
    EXPECT_EQ(services.googlePlayGames.last("activate")->param("requestIdToken"), "true");
    EXPECT_EQ(services.googlePlayGames.last("activate")->param("requestServerAuthCode"), "false");
    EXPECT_EQ(Main::outfitAssetBundlePaths,
              (std::map<int, std::string>{{3, "Outfits/Chef"}, {7, "Outfits/Pirate"}}));
    // Creation only collects the paths from the database; no outfit bundle is opened yet.
    EXPECT_TRUE(Main::outfitAssetBundles.empty());
    for (const char* line : {"[Initialize] GPGS is available!", "SubscribeAsync completed",
                             "Messaging initialized", "RequestPermissionAsync completed"})
        EXPECT_TRUE(log.contains(line)) << line;
    // The first frame has not come yet.
    EXPECT_FALSE(main->running());
    EXPECT_FALSE(services.advertising.called("init"));
}

// With a time scale of 0.5, a frame of 0.2 seconds gives 0.2 to the unscaled listeners and 0.1 to
// the game time listeners. The flow queue is drained last, so flows raised by any of these
// listeners are still performed in the same frame.
TEST_F(MainTest, EachFrameRaisesUnscaledThenGameTimeThenDebugThenDrains) {
    startMain();
    std::vector<std::string> order;
    Main::eventUpdateUnscaledTime.add(
        [&](float dt) { order.push_back("unscaled " + std::to_string(dt)); });
    Main::eventUpdate.add([&](float dt) { order.push_back("update " + std::to_string(dt)); });
    Main::eventUpdateDebug.add([&] { order.push_back("debug"); });
    main->flowTable().setHandler(FLOW::SETTINGS_OPEN,
                                 [&](const app::FlowData&) { order.push_back("flow"); });
    world->setTimeScale(0.5f);
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN);
    frame(0.2);
    // The expected numbers go through the same float formatting as the recorded ones, so the texts
    // can be compared directly.
    EXPECT_EQ(order, (std::vector<std::string>{"unscaled " + std::to_string(0.2f),
                                               "update " + std::to_string(0.1f), "debug", "flow"}));
}

// The two kinds of timer follow different clocks: the keyed one counts real frame time, the
// scheduled one game time, which stands still at scale 0.
TEST_F(MainTest, KeyedTimersRunAtTimeScaleZeroWhileScheduledTimersStop) {
    world->createObject("Scheduler")->addComponent<pw::scheduling::Timer>();
    startMain();
    bool keyed = false, scheduled = false;
    pw::Timer::start([&] { keyed = true; }, 0.5f, "keyed");
    pw::scheduling::Timer::Schedule(0.5f, "scheduled",
                                    pw::scheduling::ScheduleType::RemoveWhenFinished)
        ->Then([&] { scheduled = true; });
    world->setTimeScale(0);
    // These frames add up to more than the half second both timers wait for, so only the stopped
    // clock keeps the scheduled one from running.
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_TRUE(keyed);
    EXPECT_FALSE(scheduled);
    world->setTimeScale(1);
    // The scheduled timer was held and not dropped, so it finishes once game time passes again.
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_TRUE(scheduled);
}

TEST_F(MainTest, AnalyticsDependencyFailureLeavesAnalyticsOffButAttributionOn) {
    eng::LogCapture log;
    // Has to be set before startMain(), since the dependencies are checked during creation.
    services.analytics.setDependencyStatus(platform::DependencyStatus::UnavailableMissing);
    startMain();
    EXPECT_FALSE(ConstantsApp::AnalyticsEnabled);
    EXPECT_TRUE(log.contains("Could not resolve all analytics dependencies: UnavailableMissing"));
    EXPECT_TRUE(services.messaging.calls().empty());

    // The event is dropped because AnalyticsEnabled is false. Attribution does not depend on that
    // flag, so the flow below is still reported.
    ConstantsApp::LogAnalyticsEvent("pvp", "PvpMatchFailed",
                                    {platform::AnalyticsParameter::text("kingdom_name", "k")});
    EXPECT_TRUE(services.analytics.events().empty());
    EXPECT_EQ(contentViews(), std::vector<std::string>{"flow_LOGOS_OPEN"});
}

TEST_F(MainTest, FocusPauseAndActivationReachTheirListeners) {
    startMain();
    world->sendFocus(false);  // nothing listens: nothing happens
    std::vector<bool> focus;
    ConstantsEvent::eventApplicationFocus.add([&](bool f) { focus.push_back(f); });
    world->sendFocus(true);
    // Only the second change is seen, because the listener was added after the first.
    EXPECT_EQ(focus, std::vector<bool>{true});

    world->sendPause(true);
    world->sendPause(false);
    const auto pauses = services.advertising.calls("onApplicationPause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].param("paused"), "true");
    EXPECT_EQ(pauses[1].param("paused"), "false");

    // The active state of Main's object drives the static input flag in both directions, so
    // deactivating the object also switches input off.
    mainObject->setActive(false);
    EXPECT_FALSE(pw::InputManager::enabled);
    mainObject->setActive(true);
    EXPECT_TRUE(pw::InputManager::enabled);
}

TEST_F(MainTest, WithoutADatabaseNoOutfitPathIsKnownAndStartUpGoesOn) {
    // Destroyed at once, so that the database is already gone when Main is created in startMain().
    world->destroyImmediate(&database->gameObject());
    eng::LogCapture log;
    startMain();
    EXPECT_TRUE(log.containsPart("No Database instance"));
    EXPECT_TRUE(Main::outfitAssetBundlePaths.empty());
    EXPECT_EQ(contentViews(), std::vector<std::string>{"flow_LOGOS_OPEN"});
}

// A set given to the constructor replaces the world's set as a whole. A null entry is not filled
// from the world's services but gets an in-process service of Main's own.
TEST_F(MainTest, ServicesGivenToTheConstructorWinAndMissingOnesRunInProcess) {
    platform::InProcessServices own;
    platform::Services partial = own.services;
    // Only the pointer in the copied set is cleared. own.facebook still exists, so the check below
    // can show that it was not used.
    partial.facebook = nullptr;
    mainObject = world->createObject("Main");
    main = mainObject->addComponent<Main>(partial);
    frame();
    EXPECT_TRUE(own.attribution.called("initSDK"));
    EXPECT_FALSE(services.attribution.called("initSDK"));  // the world's set is not used
    EXPECT_FALSE(own.facebook.called("init"));
    EXPECT_NE(main->services().facebook, nullptr);
    // Not null and not the world's service, so the replacement must be a third one.
    EXPECT_NE(main->services().facebook, &services.facebook);
    // Main still refers to services inside `own`, a local that would otherwise be destroyed before
    // the fixture's world.
    world.reset();  // before `own` goes
}

// The failure affects Facebook alone: its activation is skipped, and Google Play Games, which
// comes next in the order, is still activated.
TEST_F(MainTest, FacebookThatFailsToStartIsLoggedAndNotActivated) {
    services.facebook.setInitFails(true);
    eng::LogCapture log;
    createMain();
    EXPECT_TRUE(log.contains("Failed to Initialize the Facebook SDK."));
    EXPECT_FALSE(services.facebook.called("activateApp"));
    EXPECT_TRUE(services.googlePlayGames.called("activate"));
}

// Availability is asked before activation, so neither the call nor the log line about it appears.
TEST_F(MainTest, WithoutPlayServicesGooglePlayGamesStaysOff) {
    services.googlePlayGames.setPlayServicesAvailable(false);
    eng::LogCapture log;
    createMain();
    EXPECT_FALSE(services.googlePlayGames.called("activate"));
    EXPECT_FALSE(log.contains("[Initialize] GPGS is available!"));
}

struct CityTransition {
    int cityId;
    int animation;
};

class DetermineSinglePlayerTransitionTest : public ::testing::TestWithParam<CityTransition> {};

TEST_P(DetermineSinglePlayerTransitionTest, FollowsTheCity) {
    EXPECT_EQ(Main::DetermineSinglePlayerTransition(GetParam().cityId), GetParam().animation);
}

// Ids 0 to 14 each have a fixed animation of 5, 6, 7 or 8. The last three rows lie just above,
// below and far above that range, and get the default 4.
INSTANTIATE_TEST_SUITE_P(
    Cities, DetermineSinglePlayerTransitionTest,
    ::testing::Values(CityTransition{0, 5}, CityTransition{1, 5}, CityTransition{2, 8},
                      CityTransition{3, 8}, CityTransition{4, 8}, CityTransition{5, 6},
                      CityTransition{6, 5}, CityTransition{7, 7}, CityTransition{8, 6},
                      CityTransition{9, 8}, CityTransition{10, 5}, CityTransition{11, 5},
                      CityTransition{12, 5}, CityTransition{13, 5}, CityTransition{14, 6},
                      CityTransition{15, 4}, CityTransition{-1, 4}, CityTransition{1000, 4}),
    [](const auto& info) {
        // A minus sign is not allowed in a test name, so -1 becomes "Minus1", while 15 becomes
        // "City15".
        const int id = info.param.cityId;
        return id < 0 ? "Minus" + std::to_string(-id) : "City" + std::to_string(id);
    });

// Without an argument the function takes the city from the player's record. City 7 happens to give
// animation 7, so city 14, which gives 6, rules out that the id itself is returned.
TEST_F(MainTest, DetermineSinglePlayerTransitionReadsThePlayersCurrentCity) {
    app::Database::PlayerData()->setLunchBreakCityID(7);
    EXPECT_EQ(Main::DetermineSinglePlayerTransition(), 7);
    app::Database::PlayerData()->setLunchBreakCityID(14);
    EXPECT_EQ(Main::DetermineSinglePlayerTransition(), 6);
}

// A plain TEST, so no fixture has created a Database. Without a player record the answer is 4, the
// same as for an unknown city.
TEST(DetermineSinglePlayerTransitionWithoutRecordTest, AnswersTheDefaultAndLogs) {
    eng::LogCapture log;
    ASSERT_EQ(app::Database::Instance(), nullptr);
    EXPECT_EQ(Main::DetermineSinglePlayerTransition(), 4);
    EXPECT_TRUE(log.containsPart("No player record"));
}

}  // namespace
