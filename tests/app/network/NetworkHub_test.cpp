/*
 * Checks which gameplay tuning is in force and how a tile swap goes out. The first test gives a
 * hub the host's tuning and reads the current one back through a static call while two flags vary.
 * The second sends the same swap without and then with a send callback, and parses the captured
 * JSON back.
 */
#include "app/network/NetworkHub.h"

#include <gtest/gtest.h>

#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

TEST(NetworkHubTest, TheTuningInForceIsTheHostsOnlyInAMatchAgainstAPerson) {
    eng::World world;
    auto* hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
    app::RemoteGameplayData host;
    host.setTileBaseScore(99);
    hub->setHostRemoteGameplayData(host);
    struct Case {
        bool enabled, injectedAI;
        // Only the first row gets the host's 99; an injected AI or a disabled hub gives 10
        // instead.
        float base;
    } cases[] = {{true, false, 99}, {true, true, 10}, {false, false, 10}};
    for (const Case& c : cases) {
        hub->IsEnabled = c.enabled;
        hub->InjectedAI = c.injectedAI;
        EXPECT_EQ(app::NetworkHub::CurrentRemoteGameplayData().TileBaseScore(), c.base);
    }
}

TEST(NetworkHubTest, AMoveSwapTravelsAsJsonAndWithoutASocketIsLogged) {
    eng::World world;
    auto* hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
    eng::LogCapture log;
    // The send callback is still empty here, so the swap must end in a log line.
    hub->SendMoveSwap(app::MoveSwapData({0, 1}, {1, 1}, pw::INPUT_TYPE::SWIPE_RIGHT));
    EXPECT_TRUE(log.containsPart("no socket for op code 3000"));
    std::string sent;
    hub->sendMatchState = [&](std::int32_t, const std::string& json) { sent = json; };
    hub->SendMoveSwap(app::MoveSwapData({0, 1}, {1, 1}, pw::INPUT_TYPE::SWIPE_RIGHT));
    const auto back = eng::fromJson<app::MoveSwapData>(sent);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value->FromIndex(), (app::GridIndex{0, 1}));
    EXPECT_EQ(back.value->ToIndex(), (app::GridIndex{1, 1}));
    EXPECT_EQ(back.value->InputType(), pw::INPUT_TYPE::SWIPE_RIGHT);
}

}  // namespace
