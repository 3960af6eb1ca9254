// A database, the clock on a test clock, and helpers to run frames: what
// the sauce and daily-reward widgets need around them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/TimeManager.h"
#include "app/data/save/PlayerData.h"
#include "engine/application.h"
#include "engine/world.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"
#include "support/temp_dir.h"

namespace test {

class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app::ConstantsEvent::resetForTests();
        app::DatabaseServices services;
        services.application = &application;
        services.remoteSettings = &remote;
        eng::GameObject* data = world.createObject("Data");
        data->addComponent<app::Database>(services);
        clock.set(now);
        data->addComponent<app::TimeManager>(clock);
    }
    void TearDown() override { app::ConstantsEvent::resetForTests(); }

    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    static std::string dateText(const app::DateTime& time) {
        return app::DateText::formatGeneral(time);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }
    // Frames until `seconds` of game time have passed since the call.
    void runFor(double seconds) {
        const double until = world.time().time + seconds;
        while (world.time().time < until)
            world.step(kFrame);
    }

    static constexpr double kFrame = 1.0 / 60;
    const app::DateTime now = app::DateTime::utc(2024, 3, 10, 12, 0, 0);
    TempDir dir;
    eng::Application application{dir / "data", dir / "assets", "en_US.UTF-8"};
    platform::InProcessRemoteSettings remote;
    app::ManualClock clock;
    eng::World world;
};

}  // namespace test
