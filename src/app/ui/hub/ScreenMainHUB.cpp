/*
 * Drives the hub screen: it ties template parts and buttons to this object, keeps badges and
 * labels in step with the save data, and opens other screens by dispatching flow events.
 * registerType supplies the binding step, awake subscribes to the events, start paints the first
 * state, and update then advances the timed parts frame by frame. Event handlers mostly read the
 * save data again instead of relying on the event's arguments. Where another screen needs a
 * setting, such as a tab or a message, it is stored in that screen's static state before the flow
 * event goes out, and that order must be kept.
 */
#include "app/ui/hub/ScreenMainHUB.h"

#include "app/ui/collection/ScreenUpgradeBase.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/RootServices.h"
#include "app/common/SceneMusic.h"
#include "app/data/Database.h"
#include "app/data/QuestData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Tutorial.h"
#include "app/data/WorldData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/InventoryItemSaveData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/QuestSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/data/save/SinglePlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/OptionalParts.h"
#include "app/ui/ScreenIAP.h"
#include "app/ui/ScreenPromptConfirm.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/ScreenRigs.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "app/ui/avatar/ScreenAvatarCustomize.h"
#include "app/ui/hub/HubLanguageImages.h"
#include "app/ui/hub/HubVoteEvent.h"
#include "app/ui/hub/KingdomManager.h"
#include "app/ui/quests/ScreenQuestLog.h"
#include "app/ui/vote/ScreenRudevezozResults.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template_fields.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "platform/Services.h"
#include "platform/ads/Advertising.h"
#include "pw/input/InputManager.h"
#include "pw/scheduling/Timer.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/MusicController.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

// Looks the player's kingdom id up in the kingdom table. With no player, or an id the table lacks,
// it returns an empty string, and logHubEvent then reports the kingdom name as empty instead of
// dropping the event.
std::string hubKingdomName() {
    const Save::PlayerData* player = Database::PlayerData();
    const WorldData* kingdom = player ? Database::Kingdoms().get(player->KingdomID()) : nullptr;
    return kingdom ? kingdom->UntranslatedName() : std::string();
}

// Walks from player to kingdom to equipped truck to its manifest entry. A null at any step ends in
// an empty string, so callers need no checks of their own.
std::string truckName() {
    Save::PlayerData* player = Database::PlayerData();
    KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    const TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
    const TruckData* data = truck ? truck->ManifestData() : nullptr;
    return data ? data->UntranslatedName() : std::string();
}

// The collection's first visit explains trucks first.
void openTruckTutorial() {
    // With no player, or with the step already completed, nothing is changed or dispatched, so
    // both collection buttons can call this unconditionally.
    Save::PlayerData* player = Database::PlayerData();
    if (!player || Tutorial::HasCompleted(TUTORIAL_STEP::TRUCK_UPGRADE)) return;
    // The step is stored before the popup's event goes out, so whatever handles the event finds
    // the player already on TRUCK_UPGRADE.
    player->setTutorialStep(TUTORIAL_STEP::TRUCK_UPGRADE);
    ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_OPEN);
}

}  // namespace

ScreenMainHUB::~ScreenMainHUB() = default;

// Not the shared step: the hub leaves the hub-input switch as it finds it
// (the search screen that followed the last play gave it back on leaving).
void ScreenMainHUB::awake() {
    listen();
    // Looked up here because start reads the result. Without an asset store, or without an image
    // for the language, the name stays empty and start leaves the campaign button's logo as the
    // template made it.
    if (eng::AssetStore* store = world().service<eng::AssetStore>())
        lunchBreakSprite_ =
            HubLanguageImages::GetSpriteFromImageLanguageAssetBundle(*store, kCampaignLogo)
                .value_or(std::string());
}

// Shows or hides the vote button, then opens at most one vote screen, chosen by hubVoteAction from
// the event's state and the player's last answer. It is called once, at the end of start.
void ScreenMainHUB::checkVoteEvent() {
    // No tracker in the world: no event was loaded.
    const VedudezarUzuzuzi none;
    const VedudezarUzuzuzi* vote = world().service<VedudezarUzuzuzi>();
    if (!vote) vote = &none;
    // Done before the player check, so the button gets its right state even when there is no
    // player and no vote screen can be opened.
    setActive(rudevezozButtonObj,
              hubShowsVoteButton({vote->JsonLoaded(), vote->DISABLE_RUDEVEZOZ()}));
    const Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    const HubVoteFacts facts{vote->JsonLoaded(), vote->DISABLE_RUDEVEZOZ(), vote->QuestionId(),
                             player->LastRudevezozIdAnswered(), player->RudevezozSelection()};
    switch (hubVoteAction(facts)) {
        case HubVoteAction::Results:
            // The results screen is prepared before the event that opens it. The flag is true when
            // the hub opens the screen by itself and false when the player asks for it through
            // OnClickRudevezozScores.
            ScreenRudevezozResults::InitScreen(true);
            ConstantsEvent::dispatchFlow(FLOW::RUDEVEZOZ_RESULTS_OPEN);
            break;
        case HubVoteAction::Question:
            ConstantsEvent::dispatchFlow(FLOW::RUDEVEZOZ_QUESTION_OPEN);
            break;
        case HubVoteAction::None:
            break;
    }
}

void ScreenMainHUB::OnClickRudevezozScores() {
    PlayButtonClickSFX();
    ScreenRudevezozResults::InitScreen(false);
    ConstantsEvent::dispatchFlow(FLOW::RUDEVEZOZ_RESULTS_OPEN);
}

// The handlers capture this, and the events are static objects that can outlive the screen, so no
// subscription may remain active after the screen is gone. A new event that affects something
// shown on the hub should be added here, next to a direct call in start for the first paint.
void ScreenMainHUB::listen() {
    subscribe(ConstantsEvent::eventSetIdleGameStartTime,
              [this](int id) { SetIdleGameStartTime(id); });
    subscribe(ConstantsEvent::eventPurchaseAction, [this] { PurchaseAction(); });
    subscribe(ConstantsEvent::eventUpdateDisplay,
              [this](const std::string& key) { UpdateDisplay(key); });
    subscribe(InventoryItemSaveData::OnEquip, [this](bool) { OnEquipInventoryItem(); });
    subscribe(KingdomSaveData::OnUnlockedUpdated, [this](int, bool) { CheckWorldUnlocked(); });
    // The four events are listed by pointer because an initializer list cannot hold references.
    // The id and flag they carry are dropped: the handler rescans all four item lists, so a change
    // in one list cannot switch off the badge while another still holds a new item.
    for (eng::Event<int, bool>* event :
         {&TruckSaveData::OnUnlockedUpdated, &RecipeSaveData::OnUnlockedUpdated,
          &OutfitSaveData::OnUnlockedUpdated, &FoodmojiSaveData::OnUnlockedUpdated})
        subscribe(*event, [this](int, bool) { UpdateUpgradeNotifiyIcon(); });
    subscribe(Save::PlayerData::OnSeasoningUpdate, [this] { UpdateIdleGameCost(); });
    subscribe(ScreenQuestLog::OnQuestLogScreenClose, [this] { UpdateQuestNotifyIcon(); });
    // Of the event's two flags, just the first, whether the avatar background is open, matters to
    // the hub.
    subscribe(ScreenAvatarCustomize::EnableAvatarHubBG,
              [this](bool open, bool) { OnEnableAvatarCustomizeBG(open); });
    subscribe(AppState::OnMainHubLoaded, [this](GameStateEnum) { OnMainHubLoaded(); });
    subscribe(pw::InputManager::inputEvent(),
              [this](pw::INPUT_TYPE type, bool down) { OnEventInput(type, down); });
}

void ScreenMainHUB::start() {
    pw::Screen::start();
    playClick_ = false;
    // Calls the eventUpdateDisplay handler directly with its key, so the sauce cost is painted now
    // and does not wait for the first event.
    UpdateDisplay("SauceCost");
    // Kingdom 0 and campaign city 0 are unlocked on each start, so even a fresh save has one of
    // each open. This must stay ahead of CheckWorldUnlocked below, which would otherwise run
    // before the flag is set.
    if (InventoryData* inventory = Database::InventoryData())
        inventory->GetKingdomData(0).setUnlocked(true);
    if (SinglePlayerData* campaign = Database::SinglePlayerData())
        campaign->GetCityData(0).setUnlocked(true);
    // The logo is replaced, scaled to half size and switched on together, and only when awake
    // found a picture for the language. Scaling outside this test would shrink the template's own
    // logo.
    if (singlePlayerButtonLogo && !lunchBreakSprite_.empty()) {
        singlePlayerButtonLogo->setSprite(lunchBreakSprite_);
        singlePlayerButtonLogo->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        singlePlayerButtonLogo->gameObject().setActive(true);
    }
    // The arrows' chevrons are the same in every language.
    for (auto [arrow, glyph] :
         {std::pair{kingdomPrevButton, "<"}, std::pair{kingdomNextButton, ">"}})
        if (eng::GameObject* text = arrow ? arrow->findChild("Label") : nullptr)
            if (auto* label = text->getComponent<eng::Label>()) label->setText(glyph);
    // The truck arrows begin hidden whatever the template says; their click handlers are wired in
    // registerType all the same.
    setActive(truckPrevButton, false);
    setActive(truckNextButton, false);
    CheckIdleGameTimer();
    CheckWorldUnlocked();
    OnEquipInventoryItem();
    refreshHubArrows();
    UpdateUpgradeNotifiyIcon();
    UpdateQuestNotifyIcon();
    // Kept last because it may dispatch an event that opens another screen; by then the labels,
    // arrows and badges have been brought up to date.
    checkVoteEvent();
}

// Lights the collection badge when at least one recipe, truck, outfit or foodmoji is flagged as
// newly unlocked. OnClickUpgrade hides the badge without clearing those flags, so the next unlock
// event can light it again for items still marked new.
void ScreenMainHUB::UpdateUpgradeNotifiyIcon() {
    const InventoryData* inventory = Database::InventoryData();
    if (!upgradeNotifyIcon || !inventory) return;
    // Works on any map from id to an item with NewlyUnlocked, so one loop serves the four lists.
    // An empty list gives false.
    auto anyNew = [](const auto& items) {
        for (const auto& [id, item] : items)
            if (item.NewlyUnlocked()) return true;
        return false;
    };
    upgradeNotifyIcon->setActive(anyNew(inventory->recipes()) || anyNew(inventory->trucks()) ||
                                 anyNew(inventory->outfits()) || anyNew(inventory->foodmojis()));
}

// The badge has two reasons to show: the quest log has not yet been opened, or a finished quest is
// waiting to be claimed. The first is tested first and makes the quest scan unnecessary.
void ScreenMainHUB::UpdateQuestNotifyIcon() {
    Save::PlayerData* player = Database::PlayerData();
    if (!questNotifyIcon || !player) return;
    const eng::Preferences* prefs = world().service<eng::Preferences>();
    // A missing preferences service counts the same as a stored 0: the badge is lit whatever the
    // quests' progress.
    if (!prefs || prefs->getInt(std::string(ConstantsApp::QUESTLOG_OPENED), 0) == 0) {
        questNotifyIcon->setActive(true);
        return;
    }
    bool claimable = false;
    for (int id : player->QuestIDs()) {
        const QuestData* quest = Database::Quests().get(id);
        const QuestSaveData& progress = player->GetQuestData(id);
        // A quest counts once its progress reaches the threshold and it is unclaimed. With a
        // threshold of 10, progress 9 leaves the badge off, 10 lights it, and 10 with the reward
        // claimed leaves it off again. Ids with no quest definition are skipped.
        if (quest && progress.ProgressTracker() >= quest->CompletionThreshold() &&
            !progress.Claimed())
            claimable = true;
    }
    questNotifyIcon->setActive(claimable);
}

void ScreenMainHUB::update() {
    const float dt = world().time().deltaTime;
    // A negative timer means no hand-off is pending. With 0.02 left and frames of 0.016, the first
    // frame leaves 0.004 and the second gives -0.012, which calls handOff; the outer test then
    // fails on later frames, so it runs once per countdown. A timer set to 0 fires on the next
    // frame that has a positive step.
    if (handOffTimer_ >= 0) {
        handOffTimer_ -= dt;
        if (handOffTimer_ < 0) handOff(handOffCost_);
    }
    idleStep(dt);
    updateCoins(dt);
    shakeStep(dt);
    // Effects draw over every screen: a popup over the hub stops the loop.
    const bool covered = !ConstantsApp::hubInputEnabled;
    // Acts only on the frame where the covered state changes. Without this test the particles
    // would be stopped or restarted on each frame.
    if (covered != effectsCovered_) {
        effectsCovered_ = covered;
        if (covered) {
            // Whether an effect was playing has to be noted before stopIdleParticles, since
            // afterwards there would be nothing left to detect. Unbound slots are null and are
            // skipped.
            resumeEffect_ = false;
            for (eng::ParticleSystem* effect : idleGameParticleSystems)
                resumeEffect_ = resumeEffect_ || (effect && effect->isPlaying());
            stopIdleParticles();
        } else if (resumeEffect_) {
            // Restarts by the idle state cached at the time of uncovering, so a state that changed
            // under the popup is the one shown. If nothing was playing when the hub was covered,
            // nothing is restarted.
            PlayIdleMinigameParticleSystem(cachedIdleGameState_);
        }
    }
}

void ScreenMainHUB::onDestroy() {
    payLanded();
    playClick_ = false;
}

void ScreenMainHUB::OnMainHubLoaded() {
    pw::MusicController& music = pw::SoundManager::musicController();
    // The previous music is stopped before the hub's loop is looked up, so when no clips are found
    // the hub is silent instead of carrying on the last scene's track.
    music.StopAll();
    const std::vector<pw::AudioClipPtr> loop = sceneMusic(world(), kHubMusic);
    if (loop.empty()) return;
    music.Enqueue(loop);
    music.FadeIn(1.0f);
}

// Frames may not run while the app is in the background, so the idle timer is checked again when
// focus returns. Losing focus needs no work.
void ScreenMainHUB::onApplicationFocus(bool focus) {
    if (focus) CheckIdleGameTimer();
}

// Finds the clip by its field name in the sound manifest. A missing manifest or clip just means no
// sound, so callers need not check first.
void ScreenMainHUB::playSound(const char* field, float volume, float delay) const {
    pw::SoundManifest* manifest = world().service<pw::SoundManifest>();
    if (auto clip = manifest ? manifest->clipByField(field) : nullptr)
        pw::SoundManager::sfxController().Play(clip, nullptr, volume, 1, false, delay);
}

// Reports one action to two services under separate names: name goes to analytics in the "hub"
// group, attribution to the attribution service, whose keys carry the "af_" prefix.
// OnClickLeaderboard, for example, sends "OpenLeaderboard" and "af_hub_open_leaderboard", both
// with the kingdom name alone. A value added to one list should be added to the other to keep the
// reports matched.
void ScreenMainHUB::logHubEvent(const char* name, const char* attribution, bool withTruck) const {
    const std::string kingdom = hubKingdomName();
    std::vector<platform::AnalyticsParameter> parameters = {
        platform::AnalyticsParameter::text("kingdom_name", kingdom)};
    platform::EventValues values = {{"af_kingdom_name", kingdom}};
    if (withTruck) {
        parameters.push_back(platform::AnalyticsParameter::text("truck_name", truckName()));
        values.emplace_back("af_truck_name", truckName());
    }
    // The parameter list is moved away here and must not be read afterwards; the attribution call
    // uses its own list.
    ConstantsApp::LogAnalyticsEvent("hub", name, std::move(parameters));
    ConstantsApp::SendAttributionEvent(attribution, values);
}

void ScreenMainHUB::OnClickLeaderboard() {
    PlayButtonClickSFX();
    logHubEvent("OpenLeaderboard", "af_hub_open_leaderboard", false);
    ConstantsEvent::dispatchFlow(FLOW::LEADERBOARD_OPEN);
}

void ScreenMainHUB::OnClickEquipTruck() {
    PlayButtonClickSFX();
    ConstantsApp::LogAnalyticsEvent(
        "iap", "OpenShop", {platform::AnalyticsParameter::text("from_game_location", "main_hub")});
    ConstantsApp::SendAttributionEvent("af_iap_open_shop", {{"af_from_game_location", "main_hub"}});
    openTruckTutorial();
    // This button leads to trucks whatever tab was chosen last, so the type is set before the
    // event that opens the collection.
    ScreenUpgradeBase::SelectedType = InventoryItemType::Truck;
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_OPEN);
}

// Opens the collection in general, unlike OnClickEquipTruck, which forces the truck tab each time.
// Here that tab is forced only while the truck tutorial is unfinished.
void ScreenMainHUB::OnClickUpgrade() {
    ConstantsApp::LogAnalyticsEvent("hub", "OpenCollection", {});
    ConstantsApp::SendAttributionEvent("af_hub_open_collection", {});
    PlayButtonClickSFX();
    if (upgradeNotifyIcon) upgradeNotifyIcon->setActive(false);
    // Outside the truck tutorial the collection opens on the tab last chosen.
    if (!Tutorial::HasCompleted(TUTORIAL_STEP::TRUCK_UPGRADE))
        ScreenUpgradeBase::SelectedType = InventoryItemType::Truck;
    // Called after the tab is chosen, because it changes the player's tutorial step, and before
    // UPGRADE_OPEN, so the popup's event precedes the collection's.
    openTruckTutorial();
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_OPEN);
}

void ScreenMainHUB::OnClickSinglePlayer() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_OPEN);
}

void ScreenMainHUB::OnClickQuestLog() {
    PlayButtonClickSFX();
    // Hidden at once on the click; when the quest log closes, its event runs
    // UpdateQuestNotifyIcon, which lights the badge again if a reward is still unclaimed.
    if (questNotifyIcon) questNotifyIcon->setActive(false);
    ConstantsEvent::dispatchFlow(FLOW::QUEST_LOG_OPEN);
}

void ScreenMainHUB::OnClickIap() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::IAP_MENU_OPEN);
    ConstantsApp::LogAnalyticsEvent(
        "iap", "OpenIAP", {platform::AnalyticsParameter::text("from_game_location", "main_hub")});
    ConstantsApp::SendAttributionEvent("af_iap_open_iap", {{"af_from_game_location", "main_hub"}});
}

// Selects the sauce tab, then lets OnClickIap do the rest. The click sound and both reports come
// from there, so adding them here would double them.
void ScreenMainHUB::OnClickBuySauce() {
    ScreenIAP::DefaultTab = ScreenIAP::TAB_TYPE::Sauce;
    OnClickIap();
}

void ScreenMainHUB::OnClickDailyReward() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::DAILY_REWARD_OPEN);
}

void ScreenMainHUB::OnClickSettings() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN);
}

// Both reports name the ad service through adServiceName, which gives an empty string when no
// advertising service is present; the event is still sent.
void ScreenMainHUB::OnClickOfferWall() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::OFFER_WALL_OPEN);
    ConstantsApp::LogAnalyticsEvent(
        "plugin", "OfferWallOpen",
        {platform::AnalyticsParameter::text("from_game_location", "main_hub"),
         platform::AnalyticsParameter::text("service", adServiceName())});
    ConstantsApp::SendAttributionEvent(
        "af_plugin_offer_wall_open",
        {{"af_from_game_location", "main_hub"}, {"af_service", adServiceName()}});
}

void ScreenMainHUB::OnClickSpecialOffer() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::SPECIAL_OFFER_OPEN);
}

void ScreenMainHUB::OnClickNewItem() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::NEW_ITEM_OPEN);
}

void ScreenMainHUB::OnClickConnectFacebook() {
    ConstantsEvent::dispatchFlow(FLOW::FACEBOOK_CONNECT_OPEN);
}

// The message is put in the prompt's static field before the event opens it.
// ShowOfflineModePopupPvp shows the same text through the continue prompt, so a change of wording
// key belongs in both.
void ScreenMainHUB::ShowOfflineModePopup() {
    ScreenPromptConfirm::PromptMessage = I18n::GetString("hub_not_available_offline");
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONFIRM_OPEN);
}

void ScreenMainHUB::ShowOfflineModePopupPvp() {
    ScreenPromptContinue::PromptMessage = I18n::GetString("hub_not_available_offline");
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

void ScreenMainHUB::OnCloseApp() {
    eng::Log::info("[ScreenMainHUB] Quit from the hub");
    // Only raises a flag on the world; the handler returns normally and the rest of the frame's
    // code may still run.
    world().quitRequested = true;
}

void ScreenMainHUB::OnClickChallenge() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::CHALLENGES_OPEN);
}

// Finds the advertising service through the RootServices component on each call, so no pointer to
// it is kept here. A missing component or service gives an empty name.
std::string ScreenMainHUB::adServiceName() const {
    const RootServices* main = world().findComponent<RootServices>();
    const platform::Advertising* ads = main ? main->services().advertising : nullptr;
    return ads ? ads->serviceName() : std::string();
}

// The direction, events and tween flags are static and survive the screen, so one test's state
// would leak into the next. Clearing an event drops its subscribers too, so a hub or kingdom view
// still alive would stop hearing it. IsTweening left true would keep paging refused.
void ScreenMainHUB::resetForTests() {
    KingdomSwipeDirection = 1;
    for (eng::Event<>* event :
         {&OnKingdomChange, &OnTruckChange, &OnCollectIdleGameCoins, &OnIdleGameReadyToCollect,
          &OnReplaySinglePlayerLevel, &OnUnlockSinglePlayerCity})
        event->clear();
    KingdomManager::IsTweening = false;
    KingdomManager::animateTruckOpening = false;
}

// Registers the screen under its template name with a function that fills a new instance from the
// template's JSON fields. The key strings must match the template, and a part may remain unbound,
// which is why the methods above test these pointers before use.
void ScreenMainHUB::registerType() {
    pw::ScreenTypes::add<ScreenMainHUB>(
        "ScreenMainHUB", [](ScreenMainHUB& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "sauceCostText", s.sauceCostText);
            bindRef(ctx, f, "worldText", s.worldText);
            bindRef(ctx, f, "lockedText", s.lockedText);
            bindRef(ctx, f, "starsText", s.starsText);
            bindRef(ctx, f, "lockedOverlay", s.lockedOverlay);
            bindRef(ctx, f, "lockedImage", s.lockedImage);
            bindRef(ctx, f, "playButton", s.playButton);
            bindRef(ctx, f, "equipTruckButton", s.equipTruckButton);
            bindRef(ctx, f, "singlePlayerButton", s.singlePlayerButton);
            bindRef(ctx, f, "kingdomPrevButton", s.kingdomPrevButton);
            bindRef(ctx, f, "kingdomNextButton", s.kingdomNextButton);
            // The two arrow keys are read a second time on purpose: one template entry fills both
            // the button field and the image field.
            bindRef(ctx, f, "kingdomPrevButton", s.kingdomPrevImage);
            bindRef(ctx, f, "kingdomNextButton", s.kingdomNextImage);
            bindRef(ctx, f, "questNotifyIcon", s.questNotifyIcon);
            bindRef(ctx, f, "upgradeNotifyIcon", s.upgradeNotifyIcon);
            bindRef(ctx, f, "idleGameSign", s.idleGameSign);
            bindRef(ctx, f, "idleContToppings", s.idleContToppings);
            bindRef(ctx, f, "idleContTimer", s.idleContTimer);
            bindRef(ctx, f, "idleContCollect", s.idleContCollect);
            bindRef(ctx, f, "idleGameTimerFill", s.idleGameTimerFill);
            bindRef(ctx, f, "idleGameTimerText", s.idleGameTimerText);
            bindRef(ctx, f, "idleGameCollectGemCostText", s.idleGameCollectGemCostText);
            bindRef(ctx, f, "idleGameCollectAmountText", s.idleGameCollectAmountText);
            bindRef(ctx, f, "coinTarget", s.coinTarget);
            bindRef(ctx, f, "idleButton", s.idleButton);
            bindRef(ctx, f, "singlePlayerButtonLogo", s.singlePlayerButtonLogo);
            bindRef(ctx, f, "rudevezozButtonObj", s.rudevezozButtonObj);
            bindRef(ctx, f, "lockAnimation", s.lockAnimation);
            bindRef(ctx, f, "sauceSpendParticleSystem", s.sauceSpendParticleSystem);
            bindRef(ctx, f, "idleGameSpendParticleSystem", s.idleGameSpendParticleSystem);
            // The array's size sets how many keys are read, numbered from 0:
            // idleGameParticleSystem0, then idleGameParticleSystem1, and so on. Enlarging the
            // array is enough to accept more keys.
            for (std::size_t i = 0; i < s.idleGameParticleSystems.size(); ++i)
                bindRef(ctx, f, "idleGameParticleSystem" + std::to_string(i),
                        s.idleGameParticleSystems[i]);
            // The three arrays run in parallel, so one index means the same slot in each: slot 0
            // takes seasoningContainer0, seasoningTypeImage0 and seasoningIconText0.
            for (int i = 0; i < kSeasoningSlots; ++i) {
                const std::string n = std::to_string(i);
                bindRef(ctx, f, "seasoningContainer" + n, s.seasoningContainers[i]);
                bindRef(ctx, f, "seasoningTypeImage" + n, s.seasoningTypeImages[i]);
                bindRef(ctx, f, "seasoningIconText" + n, s.seasoningIconTexts[i]);
            }
            // This field holds a rig's name, not a reference to a part. An empty name skips the
            // lookup and leaves the lock animation as it is.
            const std::string rig = eng::jsonString(f, "lockSkeleton");
            if (!rig.empty()) {
                std::shared_ptr<const eng::SkeletonData> data =
                    ScreenPackageRig(ctx.world(), s.id, rig);
                // Setting the rig waits until the template is built, and lockAnimation is tested
                // then, not now. The shared pointer is captured by value to keep the rig alive
                // until that moment; the screen is captured by reference and must still exist.
                ctx.afterBuild([&s, data] {
                    if (s.lockAnimation && data) s.lockAnimation->setSkeletonData(data);
                });
            }
            // The click handlers copy this plain pointer, which does not keep the screen alive, so
            // they must not be called once the screen is destroyed.
            ScreenMainHUB* self = &s;
            wireClick(ctx, f, "playButton", [self] { self->OnClickPlay(); });
            wireClick(ctx, f, "kingdomPrevButton", [self] { self->OnClickPreviousWorld(); });
            wireClick(ctx, f, "kingdomNextButton", [self] { self->OnClickNextWorld(); });
            wireClick(ctx, f, "idleButton", [self] { self->onIdleSignReleased(); });
            wireClick(ctx, f, "equipTruckButton", [self] { self->OnClickEquipTruck(); });
            wireClick(ctx, f, "upgradeButton", [self] { self->OnClickUpgrade(); });
            wireClick(ctx, f, "singlePlayerButton", [self] { self->OnClickSinglePlayer(); });
            wireClick(ctx, f, "questLogButton", [self] { self->OnClickQuestLog(); });
            wireClick(ctx, f, "leaderboardButton", [self] { self->OnClickLeaderboard(); });
            wireClick(ctx, f, "iapButton", [self] { self->OnClickIap(); });
            wireClick(ctx, f, "buySauceButton", [self] { self->OnClickBuySauce(); });
            wireClick(ctx, f, "dailyRewardButton", [self] { self->OnClickDailyReward(); });
            wireClick(ctx, f, "settingsButton", [self] { self->OnClickSettings(); });
            wireClick(ctx, f, "offerWallButton", [self] { self->OnClickOfferWall(); });
            wireClick(ctx, f, "dealButton", [self] { self->OnClickSpecialOffer(); });
            wireClick(ctx, f, "newItemButton", [self] { self->OnClickNewItem(); });
            wireClick(ctx, f, "challengeButton", [self] { self->OnClickChallenge(); });
            wireClick(ctx, f, "facebookButton", [self] { self->OnClickConnectFacebook(); });
            wireClick(ctx, f, "closeAppButton", [self] { self->OnCloseApp(); });
            bindRef(ctx, f, "truckPrevButton", s.truckPrevButton);
            bindRef(ctx, f, "truckNextButton", s.truckNextButton);
            wireClick(ctx, f, "truckPrevButton", [self] { self->OnClickPreviousTruck(); });
            wireClick(ctx, f, "truckNextButton", [self] { self->OnClickNextTruck(); });
            // The same key is also bound as an object above, since checkVoteEvent shows and hides
            // the button that this click belongs to.
            wireClick(ctx, f, "rudevezozButtonObj", [self] { self->OnClickRudevezozScores(); });
        });
}

}  // namespace app
