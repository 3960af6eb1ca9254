#include "app/data/WorldData.h"

#include <gtest/gtest.h>

#include "app/data/Database.h"
#include "engine/world.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"

namespace {

app::WorldData kingdom(int id) {
    app::WorldData record;
    record.id = id;
    return record;
}

TEST(WorldDataTest, IdleMinutesWithoutADatabaseUseTheDefaultBase) {
    EXPECT_DOUBLE_EQ(kingdom(0).GetIdleMinutes(), 1.0);
    EXPECT_DOUBLE_EQ(kingdom(3).GetIdleMinutes(), 3.0);
    EXPECT_EQ(kingdom(3).SaveData(), nullptr);
}

TEST(WorldDataTest, IdleMinutesAreIdTimesTheRemoteBaseAndAtLeastOne) {
    eng::World world;
    app::DatabaseServices services;
    platform::InProcessRemoteSettings remote;
    services.remoteSettings = &remote;
    world.createObject("Data")->addComponent<app::Database>(services);
    app::RemoteSettingsData& settings = *app::Database::RemoteSettingsData();

    struct Case {
        int base;
        int id;
        double minutes;
    };
    const Case cases[] = {{1, 0, 1},  {1, 3, 3}, {1, 6, 6}, {5, 0, 1},
                          {5, 2, 10}, {0, 4, 1}, {-2, 3, 1}};
    for (const auto& c : cases) {
        remote.set("IDLE_game_base_time_minutes", c.base);
        settings.OnRemoteSettingsUpdated(remote);
        EXPECT_DOUBLE_EQ(kingdom(c.id).GetIdleMinutes(), c.minutes)
            << "base " << c.base << ", kingdom " << c.id;
    }
}

TEST(WorldDataTest, SaveDataIsTheKingdomsProgressRecord) {
    eng::World world;
    world.createObject("Data")->addComponent<app::Database>();
    app::KingdomSaveData* progress = kingdom(2).SaveData();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->ID(), 2);
    EXPECT_EQ(kingdom(2).SaveData(), progress);
}

}  // namespace
