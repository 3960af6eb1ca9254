// A database fixture whose device holds the save fixture files and whose
// server copies can be set up with a chosen save time and coin count.
#pragma once

#include <string>

#include "app/data/DatabaseFixture.h"
#include "app/data/save/SaveFixture.h"

namespace test {

class SavedDatabaseFixture : public DatabaseFixture {
protected:
    // The save time of every fixture file but the single-player one.
    static constexpr const char* kLocalStamp = "2024-03-10T11:58:03Z";
    static constexpr const char* kOtherDevice = "ffffffffffffffffffffffffffffffff";

    // This device wrote the fixture files.
    void useFixtureFiles() {
        useDeviceId(kFixtureDevice);
        copySaveFixtures(dir.path());
    }
    // The server holds the fixture records saved at `stamp` on `device`, with `coins`.
    void putServerCopies(const std::string& stamp, const std::string& device = kOtherDevice,
                         int coins = 777) {
        app::GameData game;
        ASSERT_TRUE(eng::fromJsonOverwrite(saveFixtureText("GameData"), game));
        game.setDeviceID(device);
        game.setSaveTimestamp(stamp);
        app::Save::PlayerData player;
        ASSERT_TRUE(eng::fromJsonOverwrite(saveFixtureText("PlayerData"), player));
        player.setCoins(coins);
        player.setSaveTimestamp(stamp);
        app::InventoryData inventory;
        ASSERT_TRUE(eng::fromJsonOverwrite(saveFixtureText("InventoryData"), inventory));
        inventory.setSaveTimestamp(stamp);
        storage.put(kUser, "saves", "game-data", eng::toJson(game));
        storage.put(kUser, "saves", "player-data", eng::toJson(player));
        storage.put(kUser, "saves", "inventory-data", eng::toJson(inventory));
    }
    std::string serverValue(const std::string& key) {
        return storage.get(kUser, "saves", key).value_or("");
    }
    bool serverHasCoins(int coins) {
        return serverValue("player-data").find("\"coins\":" + std::to_string(coins) + ",") !=
               std::string::npos;
    }
    std::string fileText(const std::string& stem) {
        return eng::readFileText(file(stem)).value_or("");
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // A save with the server flag, stepped until it has finished.
    void saveToServer(app::Database& db) {
        db.Save(true);
        for (int i = 0; i < 30 && (db.saving() || storage.pending() > 0); ++i)
            frame();
    }
    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
};

}  // namespace test
