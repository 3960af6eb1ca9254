/*
 * Runs the result sequence of a campaign level. The outcome is settled first, in start: stars, the
 * city's game count and a save, after which the parts to be revealed are hidden. The update step
 * then moves through Title, Reveal and Done, and the coins are paid when the first flying icon
 * lands or, failing that, when the reveal finishes. Finishing also grants the experience; the
 * currency bar's finish event, or the lack of a bar, then starts the city bar and the quest cards.
 * One-shot flags guard these steps, because timers, taps and events can reach the same one.
 */
#include "app/singleplayer/ScreenEndGame1P.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenSteps.h"
#include "app/common/TransitionManager.h"
#include "app/data/DataText.h"
#include "app/data/Database.h"
#include "app/data/QuestData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/match/LevelManager.h"
#include "app/match/Player.h"
#include "app/quests/QuestTracker.h"
#include "app/singleplayer/Display1PProgressBar.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/ads/AdServices.h"
#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/currency/ScreenInventoryDisplay.h"
#include "app/ui/endgame/EndGameVideoClaim.h"
#include "app/ui/quests/DisplayQuest.h"
#include "app/ui/quests/QuestPopUps.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "platform/ads/Advertising.h"
#include "pw/cloud/Cloud.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"
#include "pw/tween/Ease.h"

namespace app {

namespace {

SinglePlayerCitySaveData* endCity() {
    Save::PlayerData* player = Database::PlayerData();
    return player ? player->GetCity() : nullptr;
}

// Zone ids count from 1 and nodes from 0, so zone - 1 is the level just played and zone is the one
// after it. Null means no city or an index out of range: in a city of 20 nodes, asking for the
// level after zone 20 passes index 20 and gets null.
CityDataNode* endNode(int index) {
    SinglePlayerCitySaveData* city = endCity();
    if (!city || index < 0 || index >= static_cast<int>(city->ZoneNodes().size())) return nullptr;
    return &city->ZoneNodes()[static_cast<std::size_t>(index)];
}

// Out fast, a little past, then back.
float end1pEase(float p) {
    // The curve passes 1 before settling on it, so callers limit p and not the result; clamping
    // the result would cut off the overshoot.
    return pw::Tween::Ease::BackOut(p, 0, 1, 1);
}

void end1pScale(eng::GameObject* object, float s) {
    if (object) object->transform().setLocalScale({s, s, 1});
}

std::string end1pService(eng::World& world) {
    const platform::Advertising* ads = advertisingOf(world);
    return ads ? ads->serviceName() : std::string();
}

}  // namespace

// Rates a win by the moves left as a share of one turn. With 10 moves a turn, 4 left gives 0.4 and
// three stars, 3 left gives two, and 2 left gives one. A win earns at least one star, and a turn
// of zero moves counts as a share of 0, which avoids dividing by zero.
int ScreenEndGame1P::CalculateLevelStars(bool won, int movesLeft, int movesPerTurn) {
    if (!won) return 0;
    const float r =
        movesPerTurn > 0 ? static_cast<float>(movesLeft) / static_cast<float>(movesPerTurn) : 0;
    eng::Log::info("percentage: " + std::to_string(r));
    const int stars = r >= 0.4f ? 3 : r >= 0.25f ? 2 : 1;
    eng::Log::info("Num stars won: " + std::to_string(stars));
    return stars;
}

void ScreenEndGame1P::awake() {
    pw::Screen::awake();
    // The bar may report before this screen has granted any experience; ExpBarFinishUpdate ignores
    // such early calls.
    subscribe(ScreenInventoryDisplay::OnExpBarFinishUpdate, [this] { ExpBarFinishUpdate(); });
}

void ScreenEndGame1P::start() {
    pw::Screen::start();
    const Player* local = ScreenSinglePlayerTransition::LocalPlayer.get();
    // Without a local player the level counts as lost, which leaves both stars and coins at zero.
    won_ = local && local->DidWin();
    likesEarned_ = CalculateLevelStars(won_, local ? local->MoveActionsAvailable() : 0,
                                       local ? local->MoveActionsPerTurn() : 0);
    const int zone = ConstantsApp::singlePlayerZoneId;
    SinglePlayerCitySaveData* city = endCity();
    if (CityDataNode* node = endNode(zone - 1)) {
        // A replay never lowers the best rating.
        if (likesEarned_ > node->NumStars) node->NumStars = likesEarned_;
    }
    if (city) {
        city->setTotalGamesPlayed(city->TotalGamesPlayed() + 1);
        city->setIsDirty(true);
    }
    coinsEarned_ = won_ ? CurrentRemoteSettings().WinningPlayerRewardCoins() : 0;
    if (coinRewards)
        coinRewards->setText(coinsEarned_ > 0 ? "+" + std::to_string(coinsEarned_) : "0");
    if (endText) endText->setText(I18n::GetString(won_ ? "endgame_victory" : "endgame_defeated"));
    if (trophy && !won_) trophy->setSprite(lostSprite);
    // The rating and the game count are saved now, so they do not depend on the player staying for
    // the reveal. Coins and experience are saved separately when they are granted.
    if (Database* database = world().service<Database>()) database->Save(false);
    // The next level, unless this one was lost or the city ends here, or the
    // next is already cleared or waits for its replay price.
    const CityDataNode* next = endNode(zone);
    // Decided once here; the button layout and the click handler both go by this value.
    offersNext_ = won_ && next && !next->IsFailed() && !next->IsCleared;
    layoutButtons();
    if (coinEntry) {
        coinEntry->setActive(coinsEarned_ > 0);
        end1pScale(coinEntry, 0);
    }
    // The whole group stays hidden until finishReveal, although layoutButtons has already set its
    // members.
    if (buttons) buttons->setActive(false);
    // The city as it stands; it fills again once the experience is in.
    if (rewardBar) rewardBar->UpdateCityBGAndInfo(false);
    if (questCard) {
        questCard->gameObject().setActive(false);
        end1pScale(&questCard->gameObject(), 0);
    }
    for (eng::Image* star : stars)
        if (star) star->gameObject().setActive(false);
    if (endText) endText->setAlpha(0);
    eng::Log::info("[ScreenEndGame1P] Level " + std::to_string(zone) +
                   (won_ ? " won, " : " lost, ") + std::to_string(likesEarned_) + " likes, " +
                   std::to_string(coinsEarned_) + " coins at frame " +
                   std::to_string(world().time().frameCount));
}

// Can be called again at any time, as it works from the current flags. It runs at start, when the
// reveal finishes, and after the video's reward, when the earn button has to go.
void ScreenEndGame1P::layoutButtons() {
    if (nextLevelButton) nextLevelButton->gameObject().setActive(offersNext_);
    // With no next level on offer the return button is alone, so it moves to the centre and keeps
    // its height.
    if (returnButton && !offersNext_) {
        eng::RectTransform* rect = returnButton->gameObject().rectTransform();
        rect->setAnchoredPosition({0, rect->anchoredPosition().y});
    }
    // One video for the won coins; gone once claimed.
    if (earnButton)
        earnButton->gameObject().setActive(won_ && coinsEarned_ > 0 && !bonusRewardClaimed_);
}

// Looked up on each call and not cached, because the bar is a separate screen which this one
// closes near the end. Callers must handle null.
ScreenInventoryDisplay* ScreenEndGame1P::currencyBar() const {
    return world().service<ScreenInventoryDisplay>();
}

void ScreenEndGame1P::update() {
    const float dt = world().time().deltaTime;
    time_ += dt;
    if (phase_ == Phase::Done) return;
    if (endText && time_ >= kTitleSeconds)
        endText->setAlpha(std::min((time_ - kTitleSeconds) / kTitleFadeSeconds, 1.0f));
    // The earned likes pop in one after another; the rest stay dim.
    while (starsShown_ < static_cast<int>(stars.size()) &&
           time_ >= kTitleSeconds + kStarSeconds * static_cast<float>(starsShown_))
        showStar();
    // Star i starts at 1.5 + 0.35 * i seconds, so the third starts at 2.2 and reaches full size at
    // 2.55. The loop above can show several stars in one long frame, and the scale comes from
    // elapsed time, so a slow frame does not delay the later ones.
    for (int i = 0; i < starsShown_; ++i) {
        const float since = time_ - kTitleSeconds - kStarSeconds * static_cast<float>(i);
        if (eng::Image* star = stars[static_cast<std::size_t>(i)])
            end1pScale(&star->gameObject(),
                       end1pEase(std::clamp(since / kStarSeconds, 0.0f, 1.0f)));
    }
    if (phase_ == Phase::Title) {
        // The title phase lasts 1.5 seconds plus one second per earned star: 4.5 for three stars,
        // 1.5 after a loss.
        if (time_ >= static_cast<float>(likesEarned_) + kTitleSeconds) beginReveal();
        return;
    }
    // Counted separately from time_, so hurrying the title does not shorten the reveal.
    revealTime_ += dt;
    // With nothing to fly, the phase is a plain one-second wait. If coins were earned but no entry
    // is bound, finishReveal still pays them.
    if (coinsEarned_ <= 0 || !coinEntry) {
        if (revealTime_ >= kEmptyRevealSeconds) finishReveal();
        return;
    }
    // The coin entry grows past its size, sends its coins and settles.
    if (revealTime_ < kGrowSeconds) {
        end1pScale(coinEntry, 1.1f * end1pEase(revealTime_ / kGrowSeconds));
        return;
    }
    if (!flightStarted_) spawnFlight();
    // The entry goes from 1.1 back to 1 in the 0.1 seconds after it has grown; the limit of 1 then
    // keeps it at its normal size through the hold.
    const float settle = std::min((revealTime_ - kGrowSeconds) / kSettleSeconds, 1.0f);
    end1pScale(coinEntry, 1.1f - 0.1f * settle);
    // Grow, settle and hold add up to 1.05 seconds. The first coin leaves at about 0.2 and lands
    // at about 0.65, so an unhurried run pays before this point. The last lands at about 1.15,
    // after the phase is done, and carries no payment.
    if (revealTime_ >= kGrowSeconds + kSettleSeconds + kHoldSeconds) finishReveal();
}

// Shows the star at index starsShown_, so callers must check that it is below the array's size.
// With two likes, indexes 0 and 1 are bright and 2 is dark. The count rises even for an unbound
// slot; otherwise the loops that call this would not end.
void ScreenEndGame1P::showStar() {
    if (eng::Image* star = stars[static_cast<std::size_t>(starsShown_)]) {
        star->gameObject().setActive(true);
        end1pScale(&star->gameObject(), 0);
        // Every like is a star; those not earned stay dark.
        star->setSprite(starSprite);
        star->setColor(starsShown_ < likesEarned_ ? eng::Color{1, 1, 1, 1}
                                                  : eng::Color{0.36f, 0.24f, 0.16f, 0.45f});
    }
    ++starsShown_;
}

void ScreenEndGame1P::beginReveal() {
    // A timer and a tap both lead here, and finishReveal calls it too. Without this check a later
    // call would set the phase back and restart revealTime_.
    if (phase_ != Phase::Title) return;
    phase_ = Phase::Reveal;
    revealTime_ = 0;
    while (starsShown_ < static_cast<int>(stars.size()))
        showStar();
    for (eng::Image* star : stars)
        if (star) end1pScale(&star->gameObject(), 1);
    if (endText) endText->setAlpha(1);
}

void ScreenEndGame1P::spawnFlight() {
    // Raised first, since update checks it each frame of the settle and would otherwise launch a
    // new set of coins every time.
    flightStarted_ = true;
    if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
        if (manifest->sfxUITruckHarvest)
            pw::SoundManager::sfxController().Play(manifest->sfxUITruckHarvest);
    // Half the screen's height, needed for the fallback target below. At 960 the coins would aim
    // at y 875.
    float top = 960;
    if (const eng::RectTransform* own = gameObject().rectTransform())
        if (own->rect().height > 0) top = own->rect().height / 2;
    const eng::Vec3 origin = gameObject().transform().position();
    // The flyers are children of this screen, so world positions are turned into offsets from its
    // origin. Only the origin is subtracted; scale and rotation are not considered.
    auto local = [&origin](const eng::GameObject& object) {
        const eng::Vec3 w = object.transform().position();
        return eng::Vec2{w.x - origin.x, w.y - origin.y};
    };
    // From the entry to the bar's coin count, wherever they are laid out.
    const eng::Vec2 from = coinEntry ? local(*coinEntry) : eng::Vec2{-19, 200};
    eng::Vec2 to{-450, top - 85};
    // The bar's real coin count replaces the fixed target when the bar is present and has that
    // label.
    if (const ScreenInventoryDisplay* bar = currencyBar(); bar && bar->coinCountText)
        to = local(bar->coinCountText->gameObject());
    for (int c = 0; c < kFlyingIcons; ++c) {
        eng::GameObject* icon = world().createUIObject("RewardFlyer", &gameObject());
        auto* image = icon->addComponent<eng::Image>();
        image->setSprite("icons/icon_coin");
        image->setRaycastTarget(false);
        if (eng::RectTransform* rect = icon->rectTransform()) {
            rect->setSizeDelta({150, 150});
            rect->setAnchoredPosition(from);
        }
        // The first to land pays the entry.
        TransitionManager::Callback landed;
        if (c == 0) landed = [this] { grantCoins(); };
        startRoutine(TransitionManager::FlyToBar(icon, from, to, {150, 150}, {100, 100},
                                                 kFlightStagger * static_cast<float>(c),
                                                 kFlightSeconds, std::move(landed)));
    }
}

// The landing coin, finishReveal and the video reward all call this, and the first call decides.
// The flag goes up before the player is looked up, so later calls do nothing whatever the first
// one found.
void ScreenEndGame1P::grantCoins() {
    if (coinsGranted_) return;
    coinsGranted_ = true;
    Save::PlayerData* player = Database::PlayerData();
    if (!player || coinsEarned_ <= 0) return;
    player->setCoins(player->Coins() + coinsEarned_);
    eng::Log::info("[ScreenEndGame1P] +" + std::to_string(coinsEarned_) + " coins");
    if (Database* database = world().service<Database>()) database->Save(false);
}

void ScreenEndGame1P::finishReveal() {
    if (phase_ == Phase::Done) return;
    beginReveal();
    phase_ = Phase::Done;
    // Coins hurried past their flight are still paid.
    grantCoins();
    end1pScale(coinEntry, 1);
    revealDone_ = true;
    if (buttons) buttons->setActive(true);
    layoutButtons();
    eng::Log::info("[ScreenEndGame1P] Reveal finished at frame " +
                   std::to_string(world().time().frameCount));
    // The flag is raised before GivePlayerExp, because ExpBarFinishUpdate drops the bar's event
    // while it is down. An event sent from inside that call would otherwise be lost.
    if (!expGiven_) {
        expGiven_ = true;
        if (Save::PlayerData* player = Database::PlayerData()) player->GivePlayerExp(won_);
        if (Database* database = world().service<Database>()) database->Save(false);
    }
    // Without the bar to fill the experience, the city bar follows at once.
    if (!currencyBar()) ExpBarFinishUpdate();
}

// Continues the sequence once the experience is in. It is reached from the bar's event or directly
// from finishReveal when there is no bar, and barStarted_ limits it to one run, so a repeated
// event cannot bounce the bar or show the quests again.
void ScreenEndGame1P::ExpBarFinishUpdate() {
    if (!expGiven_ || barStarted_) return;
    barStarted_ = true;
    eng::Log::info("[ScreenEndGame1P] The city bar fills at frame " +
                   std::to_string(world().time().frameCount));
    if (rewardBar) {
        rewardBar->UpdateCityBGAndInfo(true);
        startRoutine(cityBarBounce());
    }
    // Started whether or not a city bar is bound, so the quests do not depend on it.
    startRoutine(questPopUps());
    if (currencyBar()) flows::close(ScreenKey::InventoryDisplayScreen);
}

eng::Routine ScreenEndGame1P::cityBarBounce() {
    eng::RectTransform* rect = rewardBar ? rewardBar->gameObject().rectTransform() : nullptr;
    if (!rect) co_return;
    // The resting place is read when the bounce starts, so it follows the layout. The bar dips 35
    // units in 0.25 seconds and returns in 0.15.
    const eng::Vec2 home = rect->anchoredPosition();
    const eng::Vec2 low{home.x, home.y - 35};
    co_await slideBar(rect, home, low, 0.25f);
    co_await eng::endOfFrame();
    co_await slideBar(rect, low, home, 0.15f);
}

// Moves the rect along the eased curve, so it goes a little past the target and comes back. The
// pointer is used again after each wait, so the rect must stay alive until the routine ends.
eng::Routine ScreenEndGame1P::slideBar(eng::RectTransform* rect, eng::Vec2 from, eng::Vec2 to,
                                       float seconds) {
    float t = 0;
    while (t < seconds) {
        co_await eng::nextFrame();
        t += world().time().deltaTime;
        const float p = end1pEase(std::min(t / seconds, 1.0f));
        rect->setAnchoredPosition({from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p});
    }
    // Lands exactly on the target, and also covers a duration of zero, for which the loop does not
    // run.
    rect->setAnchoredPosition(to);
}

eng::Routine ScreenEndGame1P::questPopUps() {
    return PopUpMovedQuests(world(), questCard, questCardsShown_, true,
                            {0.5f, kQuestHoldSeconds, 0.35f});
}

// One tap advances one phase: from Title to Reveal, then from Reveal to Done. Skipping everything
// therefore takes two taps, and once done a tap has no effect.
void ScreenEndGame1P::OnClickSkipAnimationStep() {
    if (phase_ == Phase::Title) {
        beginReveal();
        return;
    }
    if (phase_ == Phase::Reveal) finishReveal();
}

void ScreenEndGame1P::OnEventInput(pw::INPUT_TYPE type, bool down) {
    // Acts on the press; the release of the same key is ignored, so one Escape closes once.
    if (!down) return;
    if (type == pw::INPUT_TYPE::UI_ESC) OnClickClose();
}

void ScreenEndGame1P::OnClickNextLevel1P() {
    if (inputLocked_ || !offersNext_) return;
    PlayButtonClickSFX();
    AppState::isSinglePlayerFlow = true;
    SinglePlayerCitySaveData* city = endCity();
    const Save::PlayerData* player = Database::PlayerData();
    // The id counts from 1, so being below the node count means one more level exists: with 20
    // nodes, 19 may become 20 but 20 stays.
    if (city && ConstantsApp::singlePlayerZoneId < static_cast<int>(city->ZoneNodes().size())) {
        // Moves on before the load, which is handed the city and not the zone.
        ++ConstantsApp::singlePlayerZoneId;
        if (LevelManager* levels = world().service<LevelManager>(); levels && player)
            levels->Load1PLevelData(player->LunchBreakCityID());
    }
    // Locks the other buttons too, so a second tap cannot advance the zone again or send another
    // flow.
    inputLocked_ = true;
    ScreenSinglePlayerTransition::TransitionFromGameplay = true;
    ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_PLAY_FROM_GAMEPLAY);
}

// Back to the hub with the music faded. Not END_GAME_CLOSE: that opens the
// kingdom leaderboard and its tier rewards, which a campaign level did not
// move.
void ScreenEndGame1P::OnClickContinue() {
    if (inputLocked_) return;
    PlayButtonClickSFX();
    inputLocked_ = true;
    pw::MusicController& music = pw::SoundManager::musicController();
    // The callback holds the music controller and not this screen, since the half-second fade can
    // outlast the screen.
    music.FadeVolume(0, 0.5f, [&music] { music.StopAll(); });
    ConstantsEvent::dispatchFlow(FLOW::END_GAME_RETURN);
}

// Leaves by the same flow as OnClickContinue but does not touch the music.
void ScreenEndGame1P::OnClickReturnToChallenge() {
    if (inputLocked_) return;
    PlayButtonClickSFX();
    inputLocked_ = true;
    ConstantsEvent::dispatchFlow(FLOW::END_GAME_RETURN);
}

void ScreenEndGame1P::OnClickEarn() {
    if (inputLocked_ || bonusRewardClaimed_ || videoOpen_ || !won_ || coinsEarned_ <= 0) return;
    PlayButtonClickSFX();
    videoOpen_ = true;
    pw::Cloud::set("ad_reward_type", static_cast<std::int32_t>(AD_REWARD_TYPE::PVP_REWARD));
    // The video can end after this screen is gone. The reference then yields null and the callback
    // does nothing.
    eng::Ref<ScreenEndGame1P> self(this);
    ScreenAdvertisementMock::OpenForReward([self] {
        if (ScreenEndGame1P* s = self.get()) s->DispatchAdvertisementReward();
    });
    const std::string service = end1pService(world());
    LogEndGameVideoClaim(service);
}

// The video pays the won coins once more (the screen's whole reward).
void ScreenEndGame1P::DispatchAdvertisementReward() {
    videoOpen_ = false;
    // Checked again here, because this method is public and may be reached without going through
    // OnClickEarn.
    if (bonusRewardClaimed_ || !won_ || coinsEarned_ <= 0) return;
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    // The base coins must be paid before coinsEarned_ grows. With 50 earned, this pays 50 if they
    // are still due, the bonus adds 50 and the total shown is 100. Doubling first would make a
    // late base payment 100 and the whole 150.
    grantCoins();
    const int bonus = coinsEarned_;
    player->setCoins(player->Coins() + bonus);
    coinsEarned_ += bonus;
    if (coinRewards) coinRewards->setText("+" + std::to_string(coinsEarned_));
    if (Database* database = world().service<Database>()) database->Save(false);
    eng::Log::info("[ScreenEndGame1P] The video doubled the coins: +" + std::to_string(bonus));
    // Set before layoutButtons, which reads it to hide the earn button.
    bonusRewardClaimed_ = true;
    layoutButtons();
    // The message is static on the prompt screen, so it has to be in place before the flow opens
    // it.
    ScreenPromptContinue::PromptMessage = I18n::GetString(kDoubledKey);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
    using P = platform::AnalyticsParameter;
    ConstantsApp::LogAnalyticsEvent("plugin", "VideoAdRewardClaim",
                                    {P::text("from_game_source", "end_game"),
                                     P::text("reward_type", "diamonds_coins_seasonings"),
                                     P::text("service", end1pService(world()))});
    ConstantsApp::SendAttributionEvent("bonus_type", {{"bonus_type", "diamonds_coins_seasonings"}});
}

void ScreenEndGame1P::registerType() {
    pw::ScreenTypes::add<ScreenEndGame1P>(
        "ScreenEndGame1P",
        [](ScreenEndGame1P& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "endText", s.endText);
            // The template's keys count from 1: star1 fills index 0 and star3 fills index 2.
            for (std::size_t i = 0; i < s.stars.size(); ++i)
                bindRef(ctx, f, "star" + std::to_string(i + 1), s.stars[i]);
            bindRef(ctx, f, "coinEntry", s.coinEntry);
            bindRef(ctx, f, "coinRewards", s.coinRewards);
            bindRef(ctx, f, "rewardBar", s.rewardBar);
            bindRef(ctx, f, "buttons", s.buttons);
            bindRef(ctx, f, "nextLevelButton", s.nextLevelButton);
            bindRef(ctx, f, "returnButton", s.returnButton);
            bindRef(ctx, f, "earnButton", s.earnButton);
            bindRef(ctx, f, "questCard", s.questCard);
            bindRef(ctx, f, "trophy", s.trophy);
            // A template without this field keeps the default sprite.
            s.lostSprite = f.value("lostSprite", s.lostSprite);
            ScreenEndGame1P* self = &s;
            // The three buttons above are named twice: bindRef keeps a pointer so the code can
            // hide or move them, and wireClick attaches the action. The skip button needs no
            // pointer, as it is not changed later.
            wireClick(ctx, f, "nextLevelButton", [self] { self->OnClickNextLevel1P(); });
            wireClick(ctx, f, "returnButton", [self] { self->OnClickContinue(); });
            wireClick(ctx, f, "earnButton", [self] { self->OnClickEarn(); });
            wireClick(ctx, f, "skipButton", [self] { self->OnClickSkipAnimationStep(); });
        });
}

}  // namespace app
