// A world with a database over a temporary data folder, an in-process game
// server storage and remote settings, for tests of the database and of the
// records that read it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/data/Clock.h"
#include "app/data/Database.h"
#include "engine/application.h"
#include "engine/file_io.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"
#include "platform/storage/InProcessGameStorage.h"
#include "support/temp_dir.h"

namespace test {

class DatabaseFixture : public ::testing::Test {
protected:
    static constexpr const char* kUser = "user-1";

    DatabaseFixture() {
        app::ConstantsApp::resetForTests();
        storage.signIn(kUser);
    }
    ~DatabaseFixture() override { app::ConstantsApp::resetForTests(); }

    // The data folder's device id, fixed before the database reads it.
    void useDeviceId(const std::string& id) {
        std::string error;
        ASSERT_TRUE(eng::writeFileAtomically(dir / "device-id", id, error)) << error;
    }

    app::Database* createDatabase(std::string name = "Database") {
        app::DatabaseServices services;
        services.application = &application;
        services.preferences = &prefs;
        services.storage = &storage;
        services.remoteSettings = &remote;
        services.userId = [] { return std::string(kUser); };
        services.onNetworkError = [this] { ++networkErrors; };
        services.applyMutes = [this](const app::GameData& game) {
            musicMuted = game.IsMusicMuted();
        };
        services.clock = &clock;
        return world.createObject(std::move(name))->addComponent<app::Database>(services);
    }

    void frame() { world.step(1.0 / 60); }
    // Steps frames until the operation completes (at most 30).
    bool finish(const eng::AsyncOp& op) {
        for (int i = 0; i < 30 && !op->isDone(); ++i)
            frame();
        return op->isDone();
    }
    app::Database* loaded() {
        app::Database* db = createDatabase();
        EXPECT_TRUE(finish(db->Load()));
        return db;
    }

    std::filesystem::path file(const std::string& stem) {
        return dir / (stem + "-" + application.deviceId() + ".dat");
    }

    TempDir dir;
    // Stamps the saves; later than every save fixture.
    app::ManualClock clock{app::DateTime::utc(2025, 1, 1)};
    eng::Application application{dir.path(), dir.path(), "en_US.UTF-8"};
    eng::Preferences prefs{dir / "prefs.json"};
    platform::InProcessRemoteSettings remote;  // outlives the records subscribed to it
    eng::World world;
    platform::InProcessGameStorage storage{world};
    int networkErrors = 0;
    bool musicMuted = false;
};

}  // namespace test
