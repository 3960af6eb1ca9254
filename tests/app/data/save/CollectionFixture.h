// A database with a few static records of each collectible kind (their
// names translated by a known table), a test clock, and recorders for the flows, effect clips,
// attribution events and item events the collection records send.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/data/DatabaseFixture.h"
#include "app/data/ScopedStringTable.h"
#include "app/data/TimeManager.h"
#include "app/data/save/CollectionFeedback.h"
#include "app/data/save/InventoryData.h"
#include "platform/attribution/InProcessAttribution.h"
#include "pw/cloud/Cloud.h"

namespace test {

// Builds a small known world for the collection tests. The events and hooks it touches are static
// and would outlive a test, so it clears them before use and again when it is torn down.
class CollectionFixture : public DatabaseFixture {
protected:
    CollectionFixture() {
        clearItemEvents();
        app::ConstantsEvent::resetForTests();
        app::CollectionFeedback::resetForTests();
        // This callback and the effect hook below capture the fixture, so the destructor must
        // remove both before the lists they write to are gone.
        app::ConstantsEvent::eventFlow.add(
            [this](app::FLOW flow, app::GameStateEnum) { flows.push_back(flow); });
        // Clip and index are joined into one text, for example "shine[2]", so a test can compare
        // the whole sequence as a list of strings.
        app::CollectionFeedback::playEffect = [this](std::string_view clip, int index) {
            clips.push_back(std::string(clip) + "[" + std::to_string(index) + "]");
        };
        app::ConstantsApp::bindServices(nullptr, &attribution);

        // The manifests filled below belong to the database, so it has to exist first.
        db = createDatabase();
        for (int id : {0, 1, 2, 3, 4, 5}) {
            app::RecipeData recipe;
            recipe.name = "recipe_" + std::to_string(id);
            db->recipeManifest.Set(id, recipe);
        }
        for (int id : {0, 1, 2, 5, 101}) {
            app::TruckData truck;
            truck.name = "truck_" + std::to_string(id);
            // Truck 101 starts with recipe 3, since there is no recipe 101 in this fixture; the
            // other trucks use the recipe with their own id.
            truck.defaultRecipeID = id == 101 ? 3 : id;
            db->truckManifest.Set(id, truck);
        }
        // Outfits and emotes are empty records: their presence under an id is what the item tests
        // depend on.
        for (int id : {0, 1, 11, 20})
            db->outfitManifest.Set(id, {});
        for (int id : {0, 1})
            db->foodmojiManifest.Set(id, {});
        for (int id : {0, 1, 2, 3}) {
            app::WorldData kingdom;
            kingdom.name = "kingdom_" + std::to_string(id);
            kingdom.starsNeededToProgress = 10;
            db->kingdomManifest.Set(id, kingdom);
        }
        // The clock gets its fixed time before the time manager is created on it, so the manager
        // does not start from an unset clock.
        clock.set(now);
        timeManager = world.createObject("Clock")->addComponent<app::TimeManager>(clock);
    }
    ~CollectionFixture() override {
        // Unbinds with the same pointers that were bound, while the attribution recorder still
        // exists.
        app::ConstantsApp::unbindServices(nullptr, &attribution);
        app::CollectionFeedback::resetForTests();
        app::ConstantsEvent::resetForTests();
        clearItemEvents();
    }

    // Handlers added by tests often capture local variables, and one left behind would be called
    // with dangling references by the next test. An item event added to the save classes needs a
    // line here too.
    static void clearItemEvents() {
        app::InventoryItemSaveData::OnEquip.clear();
        app::RecipeSaveData::OnUnlockedUpdated.clear();
        app::RecipeSaveData::OnOwnedUpdated.clear();
        app::RecipeSaveData::OnLevelUpdated.clear();
        app::TruckSaveData::OnUnlockedUpdated.clear();
        app::TruckSaveData::OnOwnedUpdated.clear();
        app::TruckSaveData::OnLevelUpdated.clear();
        app::OutfitSaveData::OnUnlockedUpdated.clear();
        app::OutfitSaveData::OnOwnedUpdated.clear();
        app::FoodmojiSaveData::OnUnlockedUpdated.clear();
        app::FoodmojiSaveData::OnOwnedUpdated.clear();
        app::KingdomSaveData::OnUnlockedUpdated.clear();
    }

    app::InventoryData& inventory() { return *app::Database::InventoryData(); }
    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    // Reduces the recorded events to their names, in recorded order, for tests that do not look at
    // the parameters.
    std::vector<std::string> attributionNames() const {
        std::vector<std::string> names;
        for (const auto& event : attribution.events())
            names.push_back(event.name);
        return names;
    }

    // A fixed moment keeps time-dependent results the same on each run. As a member initializer it
    // is ready before the constructor body hands it to the clock.
    const app::DateTime now = app::DateTime::utc(2024, 3, 10, 12, 0, 0);
    // The analytics events carry the display names.
    ScopedStringTable strings{{"recipe_1", "Recipe 1"},
                              {"recipe_4", "Recipe 4"},
                              {"truck_5", "Truck 5"},
                              {"kingdom_1", "Kingdom 1"}};
    app::ManualClock clock;
    platform::InProcessAttribution attribution;
    app::Database* db = nullptr;
    app::TimeManager* timeManager = nullptr;
    std::vector<app::FLOW> flows;
    std::vector<std::string> clips;
};

}  // namespace test
