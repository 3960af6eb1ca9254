// The screen between turns: it holds the board's input, records the coin
// toss on the first turn and begins the turn when it closes.
#include "app/ui/ScreenTurnIntermission.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../FlowWorld.h"
#include "app/ConstantsEvent.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "engine/world.h"

namespace {

class ScreenTurnIntermissionTest : public ::testing::Test {
protected:
    ScreenTurnIntermissionTest() {
        hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
        hub->sendMatchState = [this](std::int32_t op, const std::string&) { sent.push_back(op); };
        local = std::make_shared<app::Player>(true);
        other = std::make_shared<app::Player>(false);
        manager.InitializePlayers(local, other, 3);
        manager.setTurnOwner(local);
        manager.setTurnCount(1);
    }
    app::ScreenTurnIntermission* open() {
        auto* screen =
            world.createObject("Intermission")->addComponent<app::ScreenTurnIntermission>();
        screen->DisplaySeconds = 0.5f;
        return screen;
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            world.step(1.0 / 60);
    }

    eng::World world;
    app::NetworkHub* hub = nullptr;
    app::PlayerManager manager;
    app::PlayerPtr local, other;
    std::vector<std::int32_t> sent;
};

TEST_F(ScreenTurnIntermissionTest, OfflineItClosesAfterItsTimeAndBeginsTheTurn) {
    hub->IsEnabled = false;
    auto* screen = open();
    run(0.1f);
    EXPECT_TRUE(manager.LocalPlayerWonCoinToss);
    EXPECT_FALSE(manager.IsCurrentTurnActive());
    run(0.5f);
    EXPECT_TRUE(manager.IsCurrentTurnActive());
    EXPECT_TRUE(sent.empty());
    (void)screen;
}

TEST_F(ScreenTurnIntermissionTest, OnlineItWaitsForTheOtherPhonesTurnReady) {
    hub->IsEnabled = true;
    open();
    EXPECT_EQ(sent, std::vector<std::int32_t>{app::OpCode::TURN_READY});
    run(1);
    EXPECT_FALSE(manager.IsCurrentTurnActive());
    hub->ReceiveMatchState(app::OpCode::TURN_READY, "");
    run(0.1f);
    EXPECT_TRUE(manager.IsCurrentTurnActive());
}

TEST_F(ScreenTurnIntermissionTest, ATutorialHandOverLeavesTheTurnToThePopup) {
    hub->IsEnabled = false;
    manager.setTurnCount(2);
    manager.setTurnOwner(other);
    auto* screen = open();
    screen->HandsOverToTutorial = true;
    run(1);
    EXPECT_FALSE(world.findComponent<app::ScreenTurnIntermission>()) << "closed";
    EXPECT_FALSE(manager.IsCurrentTurnActive());
    EXPECT_FALSE(manager.LocalPlayerWonCoinToss) << "only the first turn records the toss";
}

TEST(ScreenTurnIntermissionFlowTest, TheFlowOpensTheShippedScreenWhichBeginsTheTurn) {
    test::FlowWorld w;
    const char* env = std::getenv("QG_ASSETS");
    const std::filesystem::path shipped =
        std::filesystem::path(env ? env : "assets") / "AssetBundles/screens/turnintermissionscreen";
    const auto folder = w.dir.path() / "AssetBundles/screens/turnintermissionscreen";
    std::filesystem::remove_all(folder);
    std::filesystem::copy(shipped, folder, std::filesystem::copy_options::recursive);
    app::PlayerManager manager;
    auto local = std::make_shared<app::Player>(true);
    manager.InitializePlayers(local, std::make_shared<app::Player>(false), 3);
    manager.setTurnOwner(local);
    app::ConstantsEvent::dispatchFlow(app::FLOW::TURN_INTERMISSION_OPEN);
    w.frames(2);
    ASSERT_TRUE(w.world.findComponent<app::ScreenTurnIntermission>());
    EXPECT_FALSE(manager.IsCurrentTurnActive());
    w.frames(100);
    EXPECT_TRUE(manager.IsCurrentTurnActive());
    EXPECT_FALSE(w.world.findComponent<app::ScreenTurnIntermission>());
}

}  // namespace
