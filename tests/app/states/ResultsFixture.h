// A finished match under a results root: the gameplay roots of
// StatesFixture, the database (truck records set by the test), the avatar
// template from a package of its own, and the stage parents the results
// scenes are built with.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/data/Database.h"
#include "app/states/GameStateResults.h"
#include "app/states/StatesFixture.h"
#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/transform.h"
#include "support/temp_dir.h"

namespace states_test {

class ResultsFixture : public StatesFixture {
public:
    ResultsFixture() {
        app::AvatarPackages::resetForTests();
        world.setService<eng::Application>(&application);
        database = world.createObject("Database")->addComponent<app::Database>();
        const auto folder = dir / "AssetBundles/avatar/universal/data";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "PlayerAvatar.prefab.json")
            << R"({"name": "PlayerAvatar", "rect": {}, "components": [{"type": "PlayerSpine"}]})";
        // The shared rig: one bone and the stage's moves are enough.
        std::ofstream(folder / "avatar.skel.json")
            << R"({"bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default"}],
                  "animations": [{"name": "customer_idle_1", "duration": 1},
                                 {"name": "cheer_2", "duration": 1},
                                 {"name": "clap_1", "duration": 1},
                                 {"name": "blink", "duration": 0.2}]})";
        app::AvatarPackages::setStore(&store);
        app::AvatarPackages::LoadAvatarDataBundle();
        localParent = world.createUIObject("PlayerTruckParent")->rectTransform();
        opponentParent = world.createUIObject("OpponentTruckParent")->rectTransform();
    }
    ~ResultsFixture() override { app::AvatarPackages::resetForTests(); }

    // A results root built as its scene builds it: inactive, wired, woken.
    template <class Root, class Wire>
    Root* buildResults(Wire wire) {
        eng::GameObject* object = world.createObject("Results");
        object->setActive(false);
        Root* root = object->addComponent<Root>();
        wire(*root);
        object->setActive(true);
        return root;
    }
    void addTruck(int id) {
        app::TruckData truck;
        truck.id = id;
        database->truckManifest.Set(id, truck);
    }

    test::TempDir dir;
    eng::Application application{dir.path(), dir.path(), "en_US.UTF-8"};
    eng::AssetStore store{dir.path(), dir / "Resources"};
    app::Database* database = nullptr;
    eng::RectTransform* localParent = nullptr;
    eng::RectTransform* opponentParent = nullptr;
};

}  // namespace states_test
