// The online board finds online play as its world's online layer: the hub
// that says whether an online match runs and which level both phones
// agreed on; a world that plays offline has none.
#include "app/grid/view/BoardOnline.h"

#include <gtest/gtest.h>

#include "app/network/NetworkHub.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

TEST(BoardOnlineLookup, TheWorldsHubIsTheBoardsOnlineLayer) {
    eng::World world;
    EXPECT_EQ(app::BoardOnline::In(world), nullptr) << "offline";

    auto* hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
    const app::BoardOnline* online = app::BoardOnline::In(world);
    ASSERT_EQ(online, static_cast<const app::BoardOnline*>(hub));
    hub->LevelData = {3, 2, 77};
    EXPECT_EQ(online->AgreedLevel(), app::LevelRecord(3, 2, 77));
    hub->IsEnabled = true;
    hub->InjectedAI = false;
    EXPECT_TRUE(online->IsActive());
    hub->InjectedAI = true;
    EXPECT_FALSE(online->IsActive()) << "a computer in the other seat is no online match";
}

}  // namespace
