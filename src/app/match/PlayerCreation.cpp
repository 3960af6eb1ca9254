// The two players handed to a gameplay root before its scene loads: online
// from the hub's exchanged profiles, offline this phone's saved profile and
// a computer opponent with a random profile.
#include <string>
#include <vector>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/online/MatchProfile.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/match/MatchOnline.h"
#include "app/match/PlayerManager.h"
#include "pw/random/Random.h"

namespace app {

namespace {

// The single-player flow uses this fixed truck instead of one from the save.
constexpr int kSinglePlayerTruckId = 101;
constexpr int kSinglePlayerTruckLevel = 2;

// Builds the offline profile in layers: name, id and picture first, then the look from the save,
// then truck and recipes according to the game flow.
AccountData savedProfile() {
    AccountData data;
    data.Name = I18n::GetString("default_player_name") + " 1";
    data.UserID = "user-000";
    data.ProfilePicture = Database::DefaultProfilePicture();
    Save::PlayerData* save = Database::PlayerData();
    // Without a save the profile keeps only its name, id and picture.
    if (!save) return data;
    data.PlayerData = MatchProfile::Look(*save);
    if (AppState::isSinglePlayerFlow) {
        data.Truck = AccountTruckData::FromLevel(kSinglePlayerTruckId, kSinglePlayerTruckLevel);
        const SinglePlayerCitySaveData* city = save->GetCity();
        const SinglePlayerCityData* cityData = city ? city->ManifestData() : nullptr;
        // Without city data the recipes stay as AccountData starts them.
        if (cityData)
            data.Recipes =
                CityRecipesForZone(cityData->CityRecipes(), ConstantsApp::singlePlayerZoneId);
        // Leaves before KingdomTruck, which only the two-player flow uses.
        return data;
    }
    MatchProfile::KingdomTruck(*save, data);
    return data;
}

}  // namespace

// An online layer that exists but has no active match counts as offline here, so the saved profile
// is used.
PlayerPtr PlayerManager::CreateLocalPlayer(const MatchOnline* online) {
    if (online && online->IsActive())
        return std::make_shared<Player>(online->LocalProfile(), true,
                                        Player::PlayerControlType::Manual);
    return std::make_shared<Player>(savedProfile(), true, Player::PlayerControlType::Manual);
}

// Makes an opponent in the single-player flow too; chooseFirstTurnOwner then gives the turn to the
// local player.
PlayerPtr PlayerManager::CreateOtherPlayer(const MatchOnline* online) {
    if (online && online->IsActive())
        return std::make_shared<Player>(online->OtherProfile(), false,
                                        Player::PlayerControlType::Network);
    std::vector<const BotData*> bots;
    for (const auto& [id, bot] : Database::Bots())
        bots.push_back(&bot);
    // An empty bot list skips the draw and leaves the computer with an empty name and picture.
    const BotData* bot = bots.empty() ? nullptr : pw::Random::randomObject(bots);
    return std::make_shared<Player>(bot ? bot->UntranslatedName() : std::string(), "user-001",
                                    bot ? bot->ProfilePicture() : std::string(), false,
                                    Player::PlayerControlType::AI);
}

}  // namespace app
