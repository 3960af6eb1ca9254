/*
 * Picks the battle background once, at start. A campaign level changes only the main layer, by
 * city and zone, while any other match takes up to three layers from the player's kingdom. If the
 * store, player or manifest data is missing, the layers keep the pictures the scene gave them.
 */
#include "app/battle/GameplayBackground.h"

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/sprite.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {

namespace {

void show(eng::Image* image, const std::optional<eng::Sprite>& sprite) {
    // A picture declared without an image keeps the layer's own.
    if (image && sprite && !sprite->path.empty()) image->setSprite(sprite->path);
}

}  // namespace

void GameplayBackground::start() {
    eng::AssetStore* store = world().service<eng::AssetStore>();
    Save::PlayerData* player = Database::PlayerData();
    if (!store || !player) return;
    if (AppState::isSinglePlayerFlow) {
        const SinglePlayerCitySaveData* city = player->GetCity();
        const SinglePlayerCityData* data = city ? city->ManifestData() : nullptr;
        const int zone = ConstantsApp::singlePlayerZoneId;
        // Zones count from 1 and the list from 0: with three pictures, zones 1 to 3 read entries 0
        // to 2, and zone 0 or 4 leaves the layer alone.
        if (!data || !mainBG || zone < 1 || zone > static_cast<int>(data->BgSpriteList().size()))
            return;
        show(mainBG,
             data->LoadAndGetBackgroundSpriteAsset(
                 *store, zone - 1, data->BgSpriteList()[static_cast<std::size_t>(zone - 1)]));
        return;
    }
    const KingdomSaveData* kingdom = player->GetKingdom();
    const WorldData* data = kingdom ? kingdom->ManifestData() : nullptr;
    if (!data) return;
    // Each layer is tested before its picture is requested, so an absent one costs no load.
    if (farBG) show(farBG, data->LoadAndGetBackgroundSpriteAsset(*store, data->FarBGSpriteName()));
    if (midBG) show(midBG, data->LoadAndGetBackgroundSpriteAsset(*store, data->MidBGSpriteName()));
    if (mainBG)
        show(mainBG, data->LoadAndGetBackgroundSpriteAsset(*store, data->MainBGSpriteName()));
}

}  // namespace app
