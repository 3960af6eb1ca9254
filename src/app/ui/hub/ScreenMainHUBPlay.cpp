// The hub's play button and the continuation of purchases made through the
// prompts.
#include <any>
#include <optional>

#include "app/common/AppState.h"
#include "app/common/CloudKeys.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/common/VersionCheck.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/PlayerData.h"
#include "app/shell/ComputerMatch.h"
#include "app/ui/ScreenPromptConfirm.h"
#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/hub/KingdomManager.h"
#include "app/ui/hub/ScreenMainHUB.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "app/ui/prompts/RewardedVideo.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/cloud/Cloud.h"
#include "pw/scheduling/Timer.h"
#include "pw/screens/ScreenManager.h"
#include "pw/sound/SoundManager.h"

namespace app {

namespace {

// Turns a press of play into a match, an update prompt, a rewarded video or an offer to buy sauce.
// playClick_ and hubInputEnabled hold off further presses while one is being handled, and each way
// out that leaves the player on the hub has to release them. A paid press only stores its cost and
// starts handOffTimer_; handOff later passes that cost to matchmaking or to a computer match. A
// purchase leaves its currency kind in the cloud store, where PurchaseAction reads it to resume
// what the player was doing.
bool transitionShowing(ScreenAssets* screenAssets) {
    ScreenAssets* registry = screenAssets;
    pw::ScreenTemplatePtr cover =
        registry ? registry->LoadedScreen(ScreenKey::Transition) : nullptr;
    return cover && pw::Screens::ScreenManager::IsScreenOpen(cover);
}

// The store holds values of any type, so a wrong one throws on reading. It is logged and becomes
// an empty result, on which PurchaseAction does nothing.
std::optional<CURRENCY_TYPE> currencyType() {
    try {
        return pw::Cloud::getObject<CURRENCY_TYPE>(CLOUD::CURRENCY_TYPE);
    } catch (const std::bad_any_cast&) {
        eng::Log::warning("[ScreenMainHUB] \"currency_type\" holds no currency kind; ignored");
        return std::nullopt;
    }
}

}  // namespace

// Without player data or remote settings the press is dropped before any flag is set, so it can be
// tried again later.
void ScreenMainHUB::OnClickPlay() {
    if (playClick_ || transitionShowing(world().service<ScreenAssets>())) return;
    Save::PlayerData* player = Database::PlayerData();
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    if (!player || !remote) return;
    playClick_ = true;
    ConstantsApp::hubInputEnabled = false;
    playSound("sfxSauceSpend");
    const auto* application = world().service<eng::Application>();
    const std::string_view version =
        application ? application->version() : eng::Application::kVersion;
    if (isVersionBelow(version, remote->AndroidAppUpdateStrict())) {
        updatePrompt_.subscribe(ScreenPromptConfirm::OnConfirmAction,
                                [this] { OnContinueToAppUpdate(); });
        updatePrompt_.subscribe(ScreenPromptConfirm::OnCloseAction,
                                [this] { OnBackToAppNoUpdate(); });
        // The prompt's texts and its close rule are static fields, so they are filled in before
        // the event that opens it.
        ScreenPromptConfirm::PromptMessage = I18n::GetString("version_update_strict");
        ScreenPromptConfirm::OverrideConfirmText = I18n::GetString("version_app_store");
        ScreenPromptConfirm::OverrideCancelText = I18n::GetString("reconnect_back");
        ScreenPromptConfirm::ShouldCloseOnConfirm = false;
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONFIRM_OPEN);
        return;
    }
    const int cost = remote->MatchSauceCost();
    // Having exactly the price is enough: 5 sauce at a cost of 5 passes and leaves 0, while 4 does
    // not. Nothing is deducted at this point.
    if (player->Sauce() - cost >= 0 || player->HasUnlimitedSauce()) {
        burst(sauceSpendParticleSystem, kBurstParticles);
        AppState::FullStateData.reset();
        AppState::ReconnectUsingAI = false;
        handOffCost_ = cost;
        handOffTimer_ = kHandOffSeconds;
        return;
    }
    // Released before the video or the purchase is offered: buying sauce leads back into
    // OnClickPlay, which would return at once if playClick_ were still set.
    playClick_ = false;
    ConstantsApp::hubInputEnabled = true;
    // With a limit of 3, a player who has watched 2 videos is offered another; at 3 the diamond
    // purchase is offered instead.
    if (player->VideoAdsWatched() < remote->SauceVideoWatchLimit()) {
        // Only a watched video pays (the video screen's rule): a free match.
        ScreenAdvertisementMock::OpenForReward([this] { DispatchAdvertisementReward(); });
        prompts::LogVideoClaim(adServiceName());
        return;
    }
    pw::Cloud::set(CLOUD::CURRENCY_TYPE, std::any(CURRENCY_TYPE::SAUCE));
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
}

// The video counts towards the limit, and a cost of 0 makes the match free on either route through
// handOff.
void ScreenMainHUB::DispatchAdvertisementReward() {
    if (Save::PlayerData* player = Database::PlayerData())
        player->setVideoAdsWatched(player->VideoAdsWatched() + 1);
    handOff(0);
}

// The prompt stays and play stays pending: this build cannot play on.
void ScreenMainHUB::OnContinueToAppUpdate() {
    updatePrompt_.clear();
    if (auto* application = world().service<eng::Application>())
        application->openURL(ConstantsApp::APP_STORE_URL);
}

// Undoes both locks taken in OnClickPlay, so play can be pressed again.
void ScreenMainHUB::OnBackToAppNoUpdate() {
    updatePrompt_.clear();
    playClick_ = false;
    ConstantsApp::hubInputEnabled = true;
}

// Setting the timer to -1 marks the hand-off as done. hubInputEnabled is left as it is: after a
// paid press the hub stays deaf to input while it is being left.
void ScreenMainHUB::handOff(int cost) {
    handOffTimer_ = -1;
    playClick_ = false;
    pw::SoundManager::musicController().FadeVolume(
        0, 1.0f, [] { pw::SoundManager::musicController().StopAll(); });
    ScreenAssets* registry = world().service<ScreenAssets>();
    if (registry && registry->PvpMatchmakingScreen()) {
        // matchCost is static and has to be set before the event that leads to the matchmaking
        // screen.
        ScreenPvpMatchmaking::matchCost = cost;
        ConstantsEvent::dispatchFlow(FLOW::HUB_TO_MATCHMAKING);
        return;
    }
    startComputerMatch(cost);
}

// No search screen in this build: the match is against the computer, and
// the sauce the search screen would take is taken here.
void ScreenMainHUB::startComputerMatch(int cost) {
    // The price is taken and saved before the start is tried, and given back if it fails: 10 sauce
    // at a cost of 3 goes to 7, then back to 10. Unlimited sauce skips both steps. Without a
    // player the match uses kingdom 0.
    Save::PlayerData* player = Database::PlayerData();
    if (player && !player->HasUnlimitedSauce()) player->setSauce(player->Sauce() - cost);
    if (Database* database = world().service<Database>()) database->Save(false);
    std::string why;
    if (!ComputerMatch::Start(world(), player ? player->KingdomID() : 0, &why)) {
        eng::Log::error("[ScreenMainHUB] No match started: " + why);
        if (player && !player->HasUnlimitedSauce()) player->setSauce(player->Sauce() + cost);
        ConstantsApp::hubInputEnabled = true;
    }
}

void ScreenMainHUB::PurchaseAction() {
    const std::optional<CURRENCY_TYPE> type = currencyType();
    if (!type) return;
    switch (*type) {
        case CURRENCY_TYPE::SEASONING:
            startIdleRun();
            return;
        case CURRENCY_TYPE::SAUCE:
            // Runs the whole press again, so the version and the new balance are checked as for
            // any other.
            OnClickPlay();
            return;
        case CURRENCY_TYPE::TIME:
            // The countdown is ended before the rewards are collected, since the bought time makes
            // the run complete now.
            beginTimer_ = false;
            counter_ = 0;
            CollectIdleGameRewards();
            return;
        case CURRENCY_TYPE::SINGLE_PLAYER_REPLAY:
            OnReplaySinglePlayerLevel.raise();
            // The callback captures nothing of the hub, so it can still run if this screen is gone
            // when the 0.75 seconds are over.
            pw::Timer::start([] { ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_CONFIRM_OPEN); },
                             0.75f, "hub-single-player-replay");
            return;
        case CURRENCY_TYPE::SINGLE_PLAYER_CITY_UNLOCK:
            OnUnlockSinglePlayerCity.raise();
            return;
        // These kinds have no action on the hub to resume.
        case CURRENCY_TYPE::DIAMOND:
        case CURRENCY_TYPE::COIN:
        case CURRENCY_TYPE::SINGLE_PLAYER_TURNS:
            return;
    }
}

// Other keys are ignored. Without remote settings the price reads 0.
void ScreenMainHUB::UpdateDisplay(const std::string& key) {
    if (key != "SauceCost" || !sauceCostText) return;
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    sauceCostText->setText(std::to_string(remote ? remote->MatchSauceCost() : 0));
}

}  // namespace app
