/*
 * Drives the campaign map: shows one city with its level buttons, slides to its neighbours, and
 * hands taps on to the level confirm or a purchase prompt. The city on show is the player's
 * LunchBreakCityID. The arrow handlers write it first, then refreshNavArrows and
 * UpdateCityBgAndInfo read it back to fill the two views and start the slide that update plays
 * out. Purchases come back through two hub events subscribed in awake, which change the save data
 * and then the picture. The tapped level travels in ConstantsApp::singlePlayerZoneId, counted from
 * 1, while node arrays count from 0.
 */
#include "app/singleplayer/ScreenSinglePlayer.h"

#include <algorithm>
#include <cmath>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/GameStateEnum.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/common/ScreenSteps.h"
#include "app/common/TransitionManager.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/data/DataText.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/singleplayer/CityProgress.h"
#include "app/singleplayer/Display1PProgressBar.h"
#include "app/singleplayer/InitializeSinglePlayerTutorials.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/hub/HubLanguageImages.h"
#include "app/ui/hub/ScreenMainHUB.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

constexpr float kMapUnlockSeconds = 0.6f;
const std::string kGameplayIntro = "GameplayIntro";

int cityRecordCount() {
    return static_cast<int>(Database::Cities().size());
}

// The remote setting may name more cities than there are records, so the smaller number wins: a
// setting of 12 with 8 records gives 8. City ids below this value have a record to look up.
int citiesEnabled() {
    return std::min(CurrentRemoteSettings().NumCitiesEnabled(), cityRecordCount());
}

float mapCurve(float p) {
    return p * p * (3 - 2 * p);
}

// Places an object in widths of its parent, at full height: 0 to 1 fills the parent and 1 to 2
// sits one whole width to the right. Working in anchors keeps the slide independent of the
// screen's size. A null object is skipped, since a template need not bind every view.
void setAnchorsX(eng::GameObject* object, float x0, float x1) {
    if (!object) return;
    object->rectTransform()->setAnchors({x0, 0}, {x1, 1});
}

// True only in city 0, while the intro is not yet among the player's completed tutorials and a
// tutorial screen exists. OnClickCityZoneNode then leaves the level confirm unopened. Without a
// player it is false, so the normal path runs.
bool tutorialLeads() {
    Save::PlayerData* player = Database::PlayerData();
    if (!player || player->LunchBreakCityID() != 0) return false;
    const auto& done = player->SPTutorialsCompleted();
    const bool introDone = std::find(done.begin(), done.end(), kGameplayIntro) != done.end();
    return !introDone && SinglePlayerTutorialScreen::Instance();
}

}  // namespace

// Subscribes to the hub's two purchase events, which is how a paid replay or city unlock gets back
// to this map. The replay handler calls OnPurchaseReplay with its defaults, so it acts on the
// current city and the zone last tapped.
void ScreenSinglePlayer::awake() {
    pw::Screen::awake();
    subscribe(ScreenMainHUB::OnReplaySinglePlayerLevel, [this] { OnPurchaseReplay(); });
    subscribe(ScreenMainHUB::OnUnlockSinglePlayerCity, [this] { onPurchaseCityUnlock(); });
    if (eng::AssetStore* store = world().service<eng::AssetStore>())
        if (auto logo = HubLanguageImages::GetSpriteFromImageLanguageAssetBundle(*store, kLogo);
            logo && titleLogo)
            titleLogo->setSprite(*logo);
    for (eng::Button* arrow : {previousArrow, nextArrow})
        if (arrow)
            subscribe(arrow->onClick, [this, arrow] {
                // One handler serves both arrows and tells them apart by the captured pointer.
                arrow == previousArrow ? OnClickPreviousCity() : OnClickNextCity();
            });
}

// The order matters here. The nodes are populated before anything draws them, and refreshNavArrows
// runs before UpdateCityBgAndInfo because it may pull the saved city id back into range. With
// lastCityID still -1 the first fill does not slide.
void ScreenSinglePlayer::start() {
    pw::Screen::start();
    Save::PlayerData* player = Database::PlayerData();
    currentCityID = player ? player->LunchBreakCityID() : 0;
    for (int id = 0; id < citiesEnabled(); ++id) {
        const SinglePlayerCityData* city = Database::Cities().get(id);
        if (SinglePlayerCitySaveData* save = city ? city->SaveData() : nullptr)
            save->PopulateZoneNodes(city->FollowerValues());
    }
    // The second view and the divider are for slides only, so they stay hidden until tweenCities
    // shows them.
    if (previous.container) previous.container->setActive(false);
    if (divider) divider->setActive(false);
    refreshNavArrows();
    UpdateCityBgAndInfo();
    OnAwardFollowers(currentCityID);
    // The count is tested before it goes up, so the call to action shows on the first, fourth and
    // seventh opening of a run (counts 0, 3 and 6).
    if (numVisits % 3 == 0 && mainRewardBar) mainRewardBar->ShowCTA(currentCityID);
    ++numVisits;
    // A lost or won level's lesson points at this map.
    if (auto* tutorials = world().service<InitializeSinglePlayerTutorials>())
        tutorials->OnCampaignMapShown();
}

// A city with no record or no save data counts as locked, so callers may pass an id past the end,
// such as the current city plus one.
bool ScreenSinglePlayer::cityLocked(int cityId) const {
    const SinglePlayerCityData* city = Database::Cities().get(cityId);
    SinglePlayerCitySaveData* save = city ? city->SaveData() : nullptr;
    return !save || !save->Unlocked();
}

// Picks the arrow's sprite from the state of the city it leads to. Showing the "new" look uses it
// up: the flag is cleared here, so the next refresh draws the same city with the plain unlocked
// sprite. Without an image on the arrow the function returns first and the flag is kept.
void ScreenSinglePlayer::arrowLook(eng::Button* arrow, int cityId) {
    const SinglePlayerCityData* city = Database::Cities().get(cityId);
    SinglePlayerCitySaveData* save = city ? city->SaveData() : nullptr;
    auto* image = arrow ? arrow->gameObject().getComponent<eng::Image>() : nullptr;
    if (!image) return;
    if (save && save->NewlyUnlocked()) {
        save->setNewlyUnlocked(false);
        image->setSprite(citySwapArrowNewSprite);
    } else {
        image->setSprite(save && save->Unlocked() ? citySwapArrowSprite
                                                  : citySwapArrowLockedSprite);
    }
}

// Brings both arrows in line with the saved city id, and must run after each change to that id or
// to a city's lock. It also changes the save: an id past the last record is moved back to it, so
// with 8 records an id of 9 becomes 7.
void ScreenSinglePlayer::refreshNavArrows() {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    const int records = cityRecordCount();
    const int enabled = citiesEnabled();
    int c = player->LunchBreakCityID();
    if (c + 1 >= records) {
        player->setLunchBreakCityID(records - 1);
        c = player->LunchBreakCityID();
    }
    if (previousArrow) {
        // City 0 has nothing before it. For later cities the arrow stays visible even when the
        // city before is locked, and only its sprite tells.
        previousArrow->gameObject().setActive(c != 0);
        if (c != 0) arrowLook(previousArrow, c - 1);
    }
    if (nextArrow) {
        // The next arrow goes away when this city and the next are both locked, or when the next
        // is not enabled. With 3 cities enabled, city 2 hides it because 2 + 1 >= 3, even if more
        // records exist.
        const bool hidden =
            (cityLocked(c) && (c + 1 >= records || cityLocked(c + 1))) || c + 1 >= enabled;
        nextArrow->gameObject().setActive(!hidden);
        if (!hidden) arrowLook(nextArrow, c + 1 < enabled ? c + 1 : 0);
    }
}

// Writes a city's pictures and texts into one view; the level buttons and the lock overlay are set
// up separately. Each part is optional, and whatever cannot be found keeps what the view showed
// before. An unknown city leaves the whole view as it was.
void ScreenSinglePlayer::fillView(CityView& view, int cityId) {
    const SinglePlayerCityData* city = Database::Cities().get(cityId);
    if (!city) return;
    if (eng::AssetStore* store = world().service<eng::AssetStore>()) {
        if (auto frame = city->LoadAndGetCitySpriteAsset(*store, city->CityFrameName());
            frame && view.frame)
            view.frame->setSprite(frame->path);
        if (auto map = city->LoadAndGetCitySpriteAsset(*store, city->RegionMapName());
            map && view.regionMap)
            view.regionMap->setSprite(map->path);
    }
    if (view.checker && cityId < static_cast<int>(checkerColors.size()))
        view.checker->setColor(checkerColors[static_cast<std::size_t>(cityId)]);
    if (view.localeText) view.localeText->setText(city->Name());
    if (view.welcomeMessage) view.welcomeMessage->setText(city->Description());
    if (view.lockText)
        view.lockText->setText(I18n::GetStringFormat("1phub_locked_city", {city->Name()}));
    if (view.unlockPrice) view.unlockPrice->setText(std::to_string(city->DiamondsToUnlockCity()));
}

// Redraws the map for the saved city and slides if the city has changed. Going from city 2 to 3,
// the previous view is filled with 2 and the current view with 3.
void ScreenSinglePlayer::UpdateCityBgAndInfo() {
    if (lastCityID != -1) fillView(previous, lastCityID);
    const Save::PlayerData* player = Database::PlayerData();
    currentCityID = player ? player->LunchBreakCityID() : 0;
    if (currentCityID < cityRecordCount()) {
        if (current.container) current.container->setActive(true);
        fillView(current, currentCityID);
    }
    SetupCitiesFromData();
    if (lastCityID != -1 && lastCityID != currentCityID) tweenCities();
    // Updated last, because SetupCitiesFromData and the test for the slide both compare it with
    // the new city. Set any earlier, the two would be equal and no slide would start.
    lastCityID = currentCityID;
    if (mainRewardBar) mainRewardBar->UpdateCityBGAndInfo(false);
}

// Sets up buttons and lock overlay for the current city, and for the city being left when there is
// one. The lock icon is shared by both views and goes back to full alpha and normal scale, since
// an unlock animation leaves it invisible and twice its size.
void ScreenSinglePlayer::SetupCitiesFromData() {
    if (lastCityID != -1 && lastCityID != currentCityID) {
        SetupCityZoneNodes(lastCityID, true);
        if (previous.overlayPopup) previous.overlayPopup->setActive(cityLocked(lastCityID));
    }
    SetupCityZoneNodes(currentCityID, false);
    if (current.overlayPopup) current.overlayPopup->setActive(cityLocked(currentCityID));
    if (lockIcon) {
        lockIcon->setAlpha(1);
        lockIcon->transform().setLocalScale({1, 1, 1});
    }
}

// A quarter of the panel's shorter side, so that a button fits its cell in the 4 x 4 grid: a panel
// of 800 by 600 gives 150. It is 0 without a panel.
float ScreenSinglePlayer::nodeSize(const CityView& view) const {
    if (!view.nodePanel) return 0;
    const eng::Rect r = view.nodePanel->rectTransform()->rect();
    return std::min(r.width, r.height) * 0.25f;
}

// Fills one view's buttons from the city's saved nodes. A button is made the first time its slot
// is needed and then reused for other cities: it gets a new state, while its place and number
// stay. Slots beyond the city's nodes are hidden, not destroyed.
void ScreenSinglePlayer::SetupCityZoneNodes(int pCityID, bool wasLastCity) {
    CityView& view = wasLastCity ? previous : current;
    const SinglePlayerCityData* city = Database::Cities().get(pCityID);
    SinglePlayerCitySaveData* save = city ? city->SaveData() : nullptr;
    if (!save || !view.nodePanel) return;
    const std::vector<CityDataNode>& nodes = save->ZoneNodes();
    const float size = nodeSize(view);
    const eng::Rect panel = view.nodePanel->rectTransform()->rect();
    // Example for a panel of 800 by 800: cells are 200 wide and high, and slot 5 is column 1, row
    // 1. Its x is -400 + 200 * 1.5 = -100 and its y is 400 - 200 * 1.5 = 100.
    const float cellW = panel.width / 4, cellH = panel.height / 4;
    for (int i = 0; i < kNodeSlots; ++i) {
        // A reference to the array entry, so assigning to slot below stores the new button in the
        // view for the next call.
        CityNodeFilters*& slot = view.nodeFilters[static_cast<std::size_t>(i)];
        if (i >= static_cast<int>(nodes.size())) {
            if (slot) slot->gameObject().setActive(false);
            continue;
        }
        const CityDataNode& node = nodes[static_cast<std::size_t>(i)];
        node.ValidateNodeInfo();
        const bool enabled = CityProgress::IsNodeOpen(nodes, i);
        if (slot) {
            slot->gameObject().setActive(true);
            slot->ChangeState(node.State(), size, enabled);
            continue;
        }
        eng::GameObject* object =
            NodeObject ? eng::instantiate(world(), *NodeObject, view.nodePanel) : nullptr;
        slot = object ? object->getComponent<CityNodeFilters>() : nullptr;
        // The remaining slots would use the same template, so the loop stops at the first failure.
        // The slot stays null and the next setup tries it again.
        if (!slot) {
            eng::Log::error(
                "[ScreenSinglePlayer] The level button template has no CityNodeFilters");
            return;
        }
        // Row by row from the top left, as the grid lays them out.
        object->rectTransform()->setAnchoredPosition(
            {-panel.width / 2 + cellW * (static_cast<float>(i % 4) + 0.5f),
             panel.height / 2 - cellH * (static_cast<float>(i / 4) + 0.5f)});
        slot->InitializeNode(node.State(), i + 1, size, enabled);
        // Only buttons of the current view answer taps; those in the previous view are a picture
        // for the slide. The zone handed on counts from 1, like the number given to
        // InitializeNode.
        if (!wasLastCity) slot->onTap = [this](int zone) { OnClickCityZoneNode(zone); };
    }
}

// Takes a tapped zone, counted from 1, to one of three ends: the coin prompt for a failed level,
// the running tutorial, or the level confirm. Taps during a slide or after closing has begun are
// dropped, because the buttons may no longer match the player's city.
void ScreenSinglePlayer::OnClickCityZoneNode(int zone) {
    if (closing_ || IsTweening) return;
    Save::PlayerData* player = Database::PlayerData();
    SinglePlayerCitySaveData* city = player ? player->GetCity() : nullptr;
    const int i = zone - 1;
    if (!city || i < 0 || i >= static_cast<int>(city->ZoneNodes().size())) {
        eng::Log::warning("Tried to start challenge at index " + std::to_string(i) +
                          ", but it doesn't exist!");
        return;
    }
    // Checked against the save again, not against the look of the button, so a closed level cannot
    // be started from here.
    if (!CityProgress::IsNodeOpen(city->ZoneNodes(), i)) return;
    // Stored before the failed-level branch because OnPurchaseReplay later reads it to learn which
    // level was paid for.
    ConstantsApp::singlePlayerZoneId = zone;
    PlayButtonClickSFX();
    if (city->ZoneNodes()[static_cast<std::size_t>(i)].IsFailed()) {
        flows::open(ScreenKey::InventoryDisplayScreen, GameStateEnum::Hub);
        PurchaseHandOver::Ask(CURRENCY_TYPE::SINGLE_PLAYER_REPLAY);
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_COINS_OPEN);
        return;
    }
    BeginChallenge(i);
    // The zone is already set, but the confirm popup must not open over the intro tutorial.
    if (player->LunchBreakCityID() == 0 && tutorialLeads()) return;
    ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_CONFIRM_OPEN);
}

void ScreenSinglePlayer::BeginChallenge(int pNodeIndex) {
    ConstantsApp::singlePlayerZoneId = pNodeIndex + 1;
}

// Frees a failed level by setting its coin requirement to 0. The zone here is an index from 0,
// unlike in OnClickCityZoneNode: a stored zone id of 7 becomes index 6. An argument of -1 means
// the current city or the zone last tapped.
void ScreenSinglePlayer::OnPurchaseReplay(int pCityID, int pZoneID) {
    if (pCityID == -1) pCityID = currentCityID;
    if (pZoneID == -1) pZoneID = ConstantsApp::singlePlayerZoneId - 1;
    const SinglePlayerCityData* city = Database::Cities().get(pCityID);
    SinglePlayerCitySaveData* save = city ? city->SaveData() : nullptr;
    if (!save || pZoneID < 0 || pZoneID >= static_cast<int>(save->ZoneNodes().size())) {
        eng::Log::error("[ScreenSinglePlayer] No level " + std::to_string(pZoneID + 1) +
                        " in city " + std::to_string(pCityID) + " to free for a replay");
        return;
    }
    CityDataNode& node = save->ZoneNodes()[static_cast<std::size_t>(pZoneID)];
    node.CoinRequirementToStart = 0;
    save->setIsDirty(true);
    // Only the current city has live buttons to redraw. The save data changes for another city
    // too, and its buttons pick that up when it is next shown.
    if (pCityID == currentCityID && pZoneID < kNodeSlots)
        if (CityNodeFilters* button = current.nodeFilters[static_cast<std::size_t>(pZoneID)])
            button->ChangeState(node.State(), nodeSize(current), true);
    if (Database* database = world().service<Database>()) database->Save(false);
}

// Checks the price and opens a prompt; nothing is unlocked or paid here. Holding exactly the price
// is enough. The unlock itself happens in onPurchaseCityUnlock.
void ScreenSinglePlayer::OnClickUnlockCity() {
    const Save::PlayerData* player = Database::PlayerData();
    const SinglePlayerCityData* city = Database::Cities().get(currentCityID);
    if (!player || !city) return;
    PlayButtonClickSFX();
    if (player->Diamonds() < city->DiamondsToUnlockCity()) {
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN);
        return;
    }
    PurchaseHandOver::Ask(CURRENCY_TYPE::SINGLE_PLAYER_CITY_UNLOCK);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
}

// The save is changed and written at once, ahead of the animation, so leaving the map midway does
// not lose the unlock. Setting unlockTime_ to 0 starts the animation in update, which lifts the
// overlay at its end.
void ScreenSinglePlayer::onPurchaseCityUnlock() {
    const SinglePlayerCityData* city = Database::Cities().get(currentCityID);
    SinglePlayerCitySaveData* save = city ? city->SaveData() : nullptr;
    if (!save) return;
    save->setUnlocked(true);
    unlockTime_ = 0;
    if (Database* database = world().service<Database>()) database->Save(false);
}

void ScreenSinglePlayer::OnClickPreviousCity() {
    Save::PlayerData* player = Database::PlayerData();
    if (IsTweening || closing_ || !player || player->LunchBreakCityID() == 0) return;
    // Direction and city id are both set before UpdateCityBgAndInfo, which starts the slide from
    // them. -1 brings the new city in from the left.
    swipeDirection = -1;
    player->setLunchBreakCityID(player->LunchBreakCityID() - 1);
    refreshNavArrows();
    UpdateCityBgAndInfo();
    if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
        if (auto clip = manifest->clipByField("sfxTurnSlideOut"))
            pw::SoundManager::sfxController().Play(clip, nullptr, 0.5f, 1, false, 0);
}

// Unlike going back, going forward needs the current city to be unlocked. The swipe handler calls
// this too, so the limits are tested here and not left to a hidden arrow.
void ScreenSinglePlayer::OnClickNextCity() {
    Save::PlayerData* player = Database::PlayerData();
    if (IsTweening || closing_ || !player) return;
    const int c = player->LunchBreakCityID();
    // The arrows stop at the last city the campaign shows, not the last record.
    if (cityLocked(c) || c + 1 >= citiesEnabled()) return;
    swipeDirection = 1;
    player->setLunchBreakCityID(c + 1);
    refreshNavArrows();
    UpdateCityBgAndInfo();
    if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
        if (auto clip = manifest->clipByField("sfxTurnSlideOut"))
            pw::SoundManager::sfxController().Play(clip, nullptr, 0.5f, 1, false, 0);
}

// While a tutorial or the coin prompt is up, the map ignores keys and swipes, so back does not
// close the map underneath. A swipe to the left moves on to the next city, as if pulling it in
// from the right.
void ScreenSinglePlayer::OnEventInput(pw::INPUT_TYPE pInput, bool pDown) {
    if (SinglePlayerTutorialScreen::Instance()) return;
    if (pw::Screens::ScreenManager::IsScreenOpen(
            ScreenAssets::defaultDescriptor(ScreenKey::PromptPurchaseWithCoins).ScreenID()))
        return;
    // Back on its press only: a press and its release are one close.
    if (pInput == pw::INPUT_TYPE::UI_ESC && pDown) OnClickClose();
    if (pInput == pw::INPUT_TYPE::SWIPE_LEFT && pDown) OnClickNextCity();
    if (pInput == pw::INPUT_TYPE::SWIPE_RIGHT && pDown) OnClickPreviousCity();
}

void ScreenSinglePlayer::OnClickClose() {
    if (closing_) return;
    // Set first: it turns away a second close, and also arrow, swipe and level taps while the
    // screen slides out.
    closing_ = true;
    pw::Screen::OnClickClose();
    if (Database* database = world().service<Database>()) database->Save(false);
    flows::open(ScreenKey::InventoryDisplayScreen, GameStateEnum::Hub);
    TransitionManager* transitions = TransitionManager::Instance();
    if (!transitions || !root) {
        ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_CLOSE);
        return;
    }
    // The close flow waits for the slide to finish; without a transition manager or root it was
    // sent at once above. The callback captures nothing, so it does not depend on this screen
    // still existing.
    transitions->TransitionScreenInDirection(
        root, TransitionDir::Down, [] { ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_CLOSE); },
        true);
}

// Puts both views at the positions update computes for progress 0, so nothing jumps on the first
// frame. Going forward (d = 1) the current view starts at 1 to 2 with the divider at 1; going back
// (d = -1) it starts at -1 to 0 with the divider at 0.
void ScreenSinglePlayer::tweenCities() {
    IsTweening = true;
    tweening_ = true;
    tweenTime_ = 0;
    const float d = static_cast<float>(swipeDirection);
    if (previous.container) previous.container->setActive(true);
    setAnchorsX(previous.container, 0, 1);
    setAnchorsX(current.container, d, d + 1);
    if (divider) {
        divider->setActive(true);
        const float x = 0.5f * d + 0.5f;
        divider->rectTransform()->setAnchors({x, 0}, {x, 1});
    }
}

void ScreenSinglePlayer::update() {
    const float dt = world().time().deltaTime;
    // A negative time means no unlock is running. Halfway, at 0.3 seconds, the lock is 1.5 times
    // its size at half alpha. The overlay and arrows change only at the end, so the icon can be
    // seen fading.
    if (unlockTime_ >= 0) {
        unlockTime_ += dt;
        const float p = std::min(unlockTime_ / kMapUnlockSeconds, 1.0f);
        if (lockIcon) {
            lockIcon->transform().setLocalScale({1 + p, 1 + p, 1});
            lockIcon->setAlpha(1 - p);
        }
        if (p >= 1) {
            unlockTime_ = -1;
            refreshNavArrows();
            if (current.overlayPopup) current.overlayPopup->setActive(false);
        }
    }
    if (!tweening_) return;
    tweenTime_ += dt;
    // Progress is clamped, so a long frame cannot carry the views past their ends. Halfway through
    // a forward slide the previous view lies at -0.5 to 0.5, the current one at 0.5 to 1.5, and
    // the divider between them at 0.5.
    const float p = mapCurve(std::clamp(tweenTime_ / CITY_TWEEN_TIME, 0.0f, 1.0f));
    const float d = static_cast<float>(swipeDirection);
    setAnchorsX(previous.container, -d * p, 1 - d * p);
    setAnchorsX(current.container, d * (1 - p), d * (1 - p) + 1);
    if (divider) {
        const float x = (0.5f * d + 0.5f) + (-d) * p;
        divider->rectTransform()->setAnchors({x, 0}, {x, 1});
    }
    if (tweenTime_ >= CITY_TWEEN_TIME) OnTweenCitiesDone();
}

// Ends the slide: releases both flags so the arrows work again, and hides the previous view until
// the next slide.
void ScreenSinglePlayer::OnTweenCitiesDone() {
    IsTweening = false;
    tweening_ = false;
    lastCityID = currentCityID;
    setAnchorsX(current.container, 0, 1);
    if (previous.overlayPopup) previous.overlayPopup->setActive(false);
    if (previous.container) previous.container->setActive(false);
    if (divider) divider->setActive(false);
}

// Only redraws the bar from the city's progress; it awards nothing itself.
void ScreenSinglePlayer::OnAwardFollowers(int pCityID) {
    if (followerFillbar) followerFillbar->setFillAmount(CityProgress::CalculateFillAmount(pCityID));
}

// The map's own tweening_ is tested, not just the shared flag, so a map that was not sliding
// leaves another map's slide alone.
void ScreenSinglePlayer::onDestroy() {
    // A map gone mid-slide must not leave every later map's arrows dead.
    if (tweening_) IsTweening = false;
    tweening_ = false;
    pw::Screen::onDestroy();
}

// Registers the screen with a binder that fills its fields from the template's JSON.
void ScreenSinglePlayer::registerType() {
    pw::ScreenTypes::add<ScreenSinglePlayer>(
        "ScreenSinglePlayer",
        [](ScreenSinglePlayer& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            for (auto [key, view] :
                 {std::pair{"current", &s.current}, std::pair{"previous", &s.previous}}) {
                const std::string base = eng::jsonString(f, key);
                // The value is the path of the view's root, and the parts below are found under it
                // by fixed names. A view without a path keeps null pointers, which is why the code
                // above tests them before use.
                if (base.empty()) continue;
                ctx.bind(base, view->container);
                ctx.bind(base + "/Checker", view->checker);
                ctx.bind(base + "/Frame", view->frame);
                ctx.bind(base + "/Map", view->regionMap);
                ctx.bind(base + "/Name", view->localeText);
                ctx.bind(base + "/Welcome", view->welcomeMessage);
                ctx.bind(base + "/Nodes", view->nodePanel);
                ctx.bind(base + "/Lock", view->overlayPopup);
                ctx.bind(base + "/Lock/Text", view->lockText);
                ctx.bind(base + "/Lock/UnlockButton/Price", view->unlockPrice);
            }
            bindRef(ctx, f, "divider", s.divider);
            bindRef(ctx, f, "lockIcon", s.lockIcon);
            bindRef(ctx, f, "mainRewardBar", s.mainRewardBar);
            bindRef(ctx, f, "followerFillbar", s.followerFillbar);
            bindRef(ctx, f, "previousArrow", s.previousArrow);
            bindRef(ctx, f, "nextArrow", s.nextArrow);
            bindRef(ctx, f, "titleLogo", s.titleLogo);
            bindRef(ctx, f, "root", s.root);
            // The place in this list is the city id, so order matters. An entry without exactly
            // four numbers is skipped, and the next one takes its index.
            if (const auto it = f.find("checkerColors"); it != f.end() && it->is_array())
                for (const auto& c : *it)
                    if (c.is_array() && c.size() == 4)
                        s.checkerColors.push_back({c[0].get<float>(), c[1].get<float>(),
                                                   c[2].get<float>(), c[3].get<float>()});
            if (const auto it = f.find("nodeObject"); it != f.end() && it->is_object())
                s.NodeObject = eng::Template::fromJson("nodeObject", *it);
            // The click handlers run long after this binder returns, so they capture a pointer to
            // the screen.
            ScreenSinglePlayer* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
            wireClick(ctx, f, "unlockButton", [self] { self->OnClickUnlockCity(); });
        });
}

}  // namespace app
