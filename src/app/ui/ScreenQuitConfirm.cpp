/*
 * Asks whether to leave a running match and carries out the answer. Confirming takes one of two
 * paths: a campaign level may be recorded as failed, while a versus match is left through the
 * network hub; both report the quit to analytics and then open the end-game screen. Cancelling
 * only closes this prompt and the gameplay menu. The first answer given is the only one acted on.
 */
#include "app/ui/ScreenQuitConfirm.h"

#include <string>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/DataText.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "app/ui/TemplateRefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Gives -1 when there is no level manager or no current level; the quit is then still reported,
// with "-1" as its level.
int currentLevelId(const eng::World& world) {
    const LevelManager* levels = world.service<LevelManager>();
    const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    return level ? level->ID() : -1;
}

// The untranslated name keeps the reported value the same whatever language the player uses. It is
// empty when there is no player data or no matching kingdom.
std::string kingdomName() {
    const Save::PlayerData* player = Database::PlayerData();
    const auto* kingdom = player ? Database::Kingdoms().get(player->KingdomID()) : nullptr;
    return kingdom ? kingdom->UntranslatedName() : std::string();
}

// Looks up the city by LunchBreakCityID, the same id that is handed to the node when a level is
// marked as failed.
std::string quitCityName() {
    const Save::PlayerData* player = Database::PlayerData();
    const auto* city = player ? Database::Cities().get(player->LunchBreakCityID()) : nullptr;
    return city ? city->UntranslatedName() : std::string();
}

// A level left after a move counts as lost: its node is marked, the city
// record changed, and the save written to the device only.
void failQuitCampaignLevel(const eng::World& world) {
    const PlayerManager* players = MatchContext::PlayersIn(world);
    const Player* local = players ? players->LocalPlayer().get() : nullptr;
    // Without a move the level does not count as lost, so nothing is changed or saved.
    if (!local || !local->HasMadeMoveThisTurn()) return;
    Save::PlayerData* player = Database::PlayerData();
    SinglePlayerCitySaveData* city = player ? player->GetCity() : nullptr;
    // Zone ids count from 1 and nodes from 0: zone 1 is node 0. A zone id of 0 gives -1, which the
    // signed index lets the next test catch before the cast to size_t.
    const int index = ConstantsApp::singlePlayerZoneId - 1;
    if (!city || index < 0 || index >= static_cast<int>(city->ZoneNodes().size())) {
        eng::Log::warning("[ScreenQuitConfirm] No campaign level node " + std::to_string(index) +
                          " to mark as failed");
        return;
    }
    // The leading false marks the node as not cleared.
    city->ZoneNodes()[static_cast<std::size_t>(index)].SetNodeClearedState(
        false, player->LunchBreakCityID(),
        CurrentRemoteSettings().SinglePlayerReplayLevelCostFactorCoins());
    // Set before the save below. Without a database service the record stays changed and dirty in
    // memory, with nothing written here.
    city->setIsDirty(true);
    if (Database* database = world.service<Database>()) database->Save(false);
}

}  // namespace

void ScreenQuitConfirm::start() {
    showMessage(I18n::GetString(kMessageKey));
}

void ScreenQuitConfirm::onButtonConfirm() {
    // Both buttons share this flag, so a second tap, or a tap on the other button while the screen
    // is closing, cannot record the loss or dispatch the flows twice.
    if (answered_) return;
    answered_ = true;
    // Taken before either path starts to tear the match down, and used by the reports of both.
    const std::string level = std::to_string(currentLevelId(world()));
    if (AppState::isSinglePlayerFlow) {
        // A tutorial screen exists only during some levels, so its absence is normal; one still
        // open is destroyed before the end-game screen is asked for.
        if (SinglePlayerTutorialScreen* tutorial = SinglePlayerTutorialScreen::Instance())
            world().destroy(&tutorial->gameObject());
        failQuitCampaignLevel(world());
        ConstantsApp::LogAnalyticsEvent(
            "1p", "PlayerQuitMatch",
            {platform::AnalyticsParameter::text("city_name", quitCityName()),
             platform::AnalyticsParameter::text("level_id", level)});
    } else {
        // The hub is told to leave only while it holds a match; the reports below are sent either
        // way.
        if (NetworkHub* hub = world().service<NetworkHub>(); hub && hub->HoldsMatch()) {
            // The other phone sees this one leave. The end-game screen opens
            // below: leaving must not open the hub on top of it.
            hub->LeaveMatch(false);
        }
        const std::string kingdom = kingdomName();
        ConstantsApp::LogAnalyticsEvent(
            "pvp", "PlayerQuitMatch",
            {platform::AnalyticsParameter::text("kingdom_name", kingdom),
             platform::AnalyticsParameter::text("level_id", level)});
        // Only the versus path sends an attribution event; a campaign quit goes to analytics
        // alone.
        ConstantsApp::SendAttributionEvent("af_pvp_player_quit_match",
                                           {{"af_kingdom_name", kingdom}, {"af_level_id", level}});
    }
    eng::Log::info("[ScreenQuitConfirm] The player quit the match");
    // Dispatched last, once the failed level is saved or the network match has been left.
    ConstantsEvent::dispatchFlow(FLOW::END_GAME_OPEN);
}

void ScreenQuitConfirm::onButtonCancel() {
    if (answered_) return;
    answered_ = true;
    // This prompt closes first, then the menu, which returns the player to the match with nothing
    // recorded.
    ConstantsEvent::dispatchFlow(FLOW::QUIT_CONFIRM_CLOSE);
    ConstantsEvent::dispatchFlow(FLOW::GAMEPLAY_MENU_CLOSE);
}

void ScreenQuitConfirm::registerType() {
    pw::ScreenTypes::add<ScreenQuitConfirm>(
        "ScreenQuitConfirm",
        [](ScreenQuitConfirm& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "promptText", s.promptText);
            ScreenQuitConfirm* self = &s;
            wireClick(ctx, f, "confirmButton", [self] { self->onButtonConfirm(); });
            // Cancel has its own handler instead of the screen's OnClickClose, so that it passes
            // the answered check and closes the menu as well.
            wireClick(ctx, f, "cancelButton", [self] { self->onButtonCancel(); });
        });
}

}  // namespace app
