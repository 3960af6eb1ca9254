// The economy fixture with the collection's screens registered and a
// player who owns the pizza truck (and its recipe) in kingdom 0, kingdom 1 open, and coins.
#pragma once

#include "app/data/Database.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/collection/CollectionScreens.h"
#include "app/ui/collection/CollectionSelection.h"
#include "app/ui/collection/ScreenUpgradeBase.h"
#include "app/ui/prompts/EconomyFixture.h"

namespace test {

class CollectionScreensFixture : public EconomyFixture {
protected:
    CollectionScreensFixture() {
        app::registerCollectionScreens();
        app::ScreenUpgradeBase::SelectedType = app::InventoryItemType::Truck;
        app::TruckSaveData& pizza = inventory().GetTruckData(0);
        pizza.setOwned(true);
        inventory().GetRecipeData(0).setUnlocked(true);
        inventory().GetRecipeData(0).setOwned(true);
        inventory().GetKingdomData(0).setUnlocked(true);
        inventory().GetKingdomData(1).setUnlocked(true);
        pizza.AssignToKingdom(0);
        player().setCoins(5000);
        player().setDiamonds(100);
    }

    ~CollectionScreensFixture() override {
        app::ScreenUpgradeBase::SelectedType = app::InventoryItemType::Truck;
    }

    app::CollectionSelection& selection() { return app::CollectionSelection::Of(*world); }
};

}  // namespace test
