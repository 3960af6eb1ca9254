// A world with a database whose remote settings a test can change, for the
// static records' prices and scaled values.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "engine/world.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"

namespace test {

class RecordFixture : public ::testing::Test {
protected:
    RecordFixture() {
        app::DatabaseServices services;
        services.remoteSettings = &remote;
        world.createObject("Data")->addComponent<app::Database>(services);
    }

    template <class T>
    void setRemote(std::string_view key, T value) {
        remote.set(std::string(key), value);
        app::Database::RemoteSettingsData()->OnRemoteSettingsUpdated(remote);
    }

    platform::InProcessRemoteSettings remote;
    eng::World world;
};

}  // namespace test
