/*
 * Builds a truck actor under a screen's parent from the truck record's template, dresses it and
 * sets it driving. What can be missing is checked before the layout's still picture is hidden, so
 * a failure returns null and leaves that picture up. The player's variant looks up the current
 * kingdom's truck and takes the same path, unmirrored.
 */
#include "app/ui/matchmaking/MatchTrucks.h"

#include <memory>

#include "app/battle/TruckSpinePVP.h"
#include "app/data/Database.h"
#include "app/data/TruckData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace app {

TruckSpinePVP* placeMatchTruck(eng::World& world, eng::GameObject* parent, int truckId, int tier,
                               bool opponent) {
    // The Database service is checked before its static tables are read.
    const TruckData* data = world.service<Database>() ? Database::Trucks().get(truckId) : nullptr;
    eng::AssetStore* store = world.service<eng::AssetStore>();
    if (!parent || !data || !store) return nullptr;
    std::shared_ptr<const eng::Template> figure = data->LoadAndGetTruckSpineAsset(*store);
    if (!figure) return nullptr;
    TruckSpinePVP::registerType();
    eng::GameObject* object = eng::instantiate(world, *figure, parent);
    TruckSpinePVP* truck = object ? object->getComponent<TruckSpinePVP>() : nullptr;
    if (!truck) {
        // An object built without the truck component would stay on the screen as a stray, so it
        // is destroyed.
        if (object) world.destroy(object);
        return nullptr;
    }
    // The layout's still picture stands in only while there is no actor.
    if (eng::Transform* up = parent->transform().parent())
        if (eng::GameObject* picture = up->gameObject().findChild("Picture"))
            picture->setActive(false);
    truck->SetTier(tier, true);
    truck->SetRecipeSprites(*data);
    object->transform().setLocalScale({opponent ? -1.0f : 1.0f, 1, 1});
    // The opponent starts driving from the callback of its entry animation, the player's truck at
    // once.
    if (opponent)
        truck->PlayInOnHubAnimation([truck] { truck->PlayDriveAnimation(); });
    else
        truck->PlayDriveAnimation();
    return truck;
}

TruckSpinePVP* placePlayerTruck(eng::World& world, eng::GameObject* parent) {
    Save::PlayerData* player = Database::PlayerData();
    KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    const TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
    return truck ? placeMatchTruck(world, parent, truck->ID(), truck->Tier(), false) : nullptr;
}

}  // namespace app
