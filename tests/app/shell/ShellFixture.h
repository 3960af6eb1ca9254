// A world with the application root's neighbours in place: in-process
// services sharing one call journal (registered with the world), a device,
// the database with two outfit records and the attribution callbacks object.
// Class-wide state of the shell and its stand-ins is reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/shell/AttributionCallbacks.h"
#include "app/shell/Main.h"
#include "engine/application.h"
#include "engine/world.h"
#include "platform/InProcessServices.h"
#include "pw/cloud/Cloud.h"
#include "pw/input/InputManager.h"
#include "pw/scheduling/Timer.h"
#include "pw/scheduling/UnscaledUpdate.h"
#include "pw/sound/SoundManager.h"
#include "support/temp_dir.h"

namespace test {

inline void resetShellState() {
    app::Main::resetForTests();
    app::ConstantsEvent::resetForTests();
    app::ConstantsApp::resetForTests();
    pw::Timer::resetForTests();
    pw::unscaledUpdateEvent().clear();
    pw::InputManager::resetForTests();
    pw::SoundManager::resetForTests();
    pw::Cloud::resetForTests();
    app::I18n::resetForTests();
}

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        resetShellState();
        services.setJournal(&journal);
        world = std::make_unique<eng::World>();
        world->setService<platform::Services>(&services.services);
        world->setService<eng::Application>(&application);
        database = world->createObject("Database")->addComponent<app::Database>();
        database->outfits[3] = outfit(3, "Outfits/Chef");
        database->outfits[7] = outfit(7, "Outfits/Pirate");
        world->createObject("AttributionCallbacks")->addComponent<app::AttributionCallbacks>();
    }
    ~ShellFixture() override {
        world.reset();
        resetShellState();
    }

    app::Main* createMain() {
        mainObject = world->createObject("Main");
        main = mainObject->addComponent<app::Main>();
        return main;
    }
    // Creation plus the first frame.
    app::Main* startMain() {
        createMain();
        frame();
        return main;
    }
    void frame(double dt = 1.0 / 60) { world->step(dt); }

    // The "af_content_id" of every per-flow event sent so far.
    std::vector<std::string> contentViews() const {
        std::vector<std::string> ids;
        for (const auto& e : services.attribution.events("af_content_view"))
            ids.push_back(e.value("af_content_id"));
        return ids;
    }

    static app::OutfitData outfit(int id, std::string path) {
        app::OutfitData o;
        o.id = id;
        o.AssetBundlePath = std::move(path);
        return o;
    }

    TempDir dataDir;
    eng::Application application{dataDir.path(), dataDir.path(), "fr_FR.UTF-8"};
    platform::CallJournal journal;
    platform::InProcessServices services;
    std::unique_ptr<eng::World> world;
    app::Database* database = nullptr;
    eng::GameObject* mainObject = nullptr;
    app::Main* main = nullptr;
};

}  // namespace test
