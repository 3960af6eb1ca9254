// The two players handed to a gameplay root, by match kind.
#include <gtest/gtest.h>

#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "engine/world.h"

namespace {

using Control = app::Player::PlayerControlType;

TEST(PlayerCreationTest, TheOtherPlayerComesFromTheHubOnlineAndIsTheComputerOffline) {
    eng::World world;
    auto* hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
    // Both ids are set before the loop and stay set, so the offline pass also shows that a
    // disabled hub's accounts are ignored: the players get user-001 and user-000 instead.
    hub->OtherAccountData.UserID = "remote-9";
    hub->LocalAccountData.UserID = "me-1";
    for (bool online : {true, false}) {
        hub->IsEnabled = online;
        const app::PlayerPtr other = app::PlayerManager::CreateOtherPlayer(hub);
        const app::PlayerPtr local = app::PlayerManager::CreateLocalPlayer(hub);
        EXPECT_EQ(other->ControlType(), online ? Control::Network : Control::AI);
        EXPECT_EQ(other->AccountData().UserID, online ? "remote-9" : "user-001");
        EXPECT_FALSE(other->IsLocal());
        EXPECT_EQ(local->AccountData().UserID, online ? "me-1" : "user-000");
        EXPECT_TRUE(local->IsLocal());
        // The hub changes the local player's account but not its control, which is manual in both
        // passes.
        EXPECT_EQ(local->ControlType(), Control::Manual);
    }
}

}  // namespace
