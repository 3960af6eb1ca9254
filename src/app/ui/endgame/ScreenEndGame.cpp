/*
 * Runs the end-of-match screen. On start it pays the match into the save, fills the labels, layout
 * and panels from the stored outcome, reports the result and sets timers for the title fade and
 * the reward reveal. The reward object, the won flag and the rematch flag are shared by nearly all
 * of this, so paying comes first. Later taps can leave the match, share, vote for a rematch or
 * double the rewards with a video. Destruction stops the timers, removes the prompt callbacks and
 * grants the experience if the reveal has not.
 */
#include "app/ui/endgame/ScreenEndGame.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/common/ScreenSteps.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Scaling.h"
#include "app/data/Tutorial.h"
#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/match/LevelManager.h"
#include "app/match/Player.h"
#include "app/match/Score.h"
#include "app/network/FacebookSDK.h"
#include "app/network/NetworkHub.h"
#include "app/network/NodeServer.h"
#include "app/quests/QuestTracker.h"
#include "app/states/GameStateResults.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "app/ui/ads/AdServices.h"
#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/currency/ScreenInventoryDisplay.h"
#include "app/ui/endgame/EndGameVideoClaim.h"
#include "app/ui/endgame/KingdomLeaderboard.h"
#include "app/ui/endgame/OpponentItems.h"
#include "app/ui/endgame/RematchButton.h"
#include "app/ui/endgame/ScreenRematchPrompt.h"
#include "app/ui/leaderboard/UserLeaderboardRow.h"
#include "app/ui/quests/DisplayQuest.h"
#include "app/ui/widgets/CTABubble.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "platform/ads/Advertising.h"
#include "platform/facebook/Facebook.h"
#include "pw/cloud/Cloud.h"
#include "pw/scheduling/Timer.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"

namespace app {

namespace {

// Where the share dialog points: the game's own page.
constexpr const char* kEndGameShareUrl = "https://developers.facebook.com/";

// Gives an empty string when there is no player or the kingdom is not found, so reports can still
// be sent.
std::string endGameKingdomName() {
    const Save::PlayerData* player = Database::PlayerData();
    const auto* kingdom = player ? Database::Kingdoms().get(player->KingdomID()) : nullptr;
    return kingdom ? I18n::GetString(kingdom->UntranslatedName()) : std::string();
}

const char* endGameTrueFalse(bool value) {
    return value ? "True" : "False";
}

void endGameSetText(eng::Label* label, int value) {
    if (label) label->setText(std::to_string(value));
}

void endGameShow(eng::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// How many numbered fields ("name0", "name1", ...) the template gives.
std::size_t endGameCountOf(const nlohmann::json& fields, const std::string& name) {
    // Counts from 0 and stops at the first gap: name0, name1 and name3 give 2, so the template
    // must number its fields without holes.
    std::size_t n = 0;
    while (fields.contains(name + std::to_string(n)))
        ++n;
    return n;
}

}  // namespace

ScreenEndGame::ScreenEndGame() = default;

ScreenEndGame::~ScreenEndGame() {
    // Does nothing when onDestroy has already unsubscribed, because the service no longer points
    // to this screen.
    unsubscribe();
}

void ScreenEndGame::awake() {
    pw::Screen::awake();
    rematch_ = std::make_unique<RematchButton>(world());
    // Makes this the world's current end screen. Unsubscribe compares against this entry before it
    // clears the prompt callbacks.
    world().setService(this);
    subscribe(ScreenInventoryDisplay::OnExpBarFinishUpdate, [this] { ExpBarFinishUpdate(); });
    // Rematches belong to two-player matches only, so a single-player flow leaves the prompt's
    // callbacks and the hub's events alone.
    if (!AppState::isSinglePlayerFlow) {
        ScreenRematchPrompt::AcceptRematch = [this] { AcceptRematch(); };
        ScreenRematchPrompt::DeclineRematch = [this] { DeclineRematch(); };
        subscribe(NetworkHub::OnRematchRequest, [this] { OnRematchRequest(); });
        subscribe(NetworkHub::OnMatchDropped, [this] { OnMatchDropped(); });
    }
}

void ScreenEndGame::start() {
    pw::Screen::start();
    moveAwayFromNotch();
    const NetworkHub* hub = world().service<NetworkHub>();
    // Must run before the rest of start: it sets won_, finishedRematch_, likes_ and rewards_,
    // which the price, the texts, the layout and the reports below read.
    grantRewards();
    // A rematch only against a person whose match is still held, and only
    // once: never after a rematch.
    isRematchAvailable_ = hub && hub->IsActive() && hub->HasMatch() && !finishedRematch_;
    flagIntroAnimationDone_ = false;
    bonusRewardClaimed_ = false;
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    // Only the winner is charged for a rematch, at a price derived from the match cost and a
    // remote factor. The loser's price is 0, and so is the price without remote settings.
    rematchSauceCost_ =
        won_ && remote ? ScaleRounded(remote->MatchSauceCost(), remote->RematchSauceCostFactor())
                       : 0;
    if (rematchButtonCostText) rematchButtonCostText->setText(std::to_string(rematchSauceCost_));
    rematch_->button = rematchButtonControl;
    rematch_->label = rematchLabel;
    rematch_->SetState(RematchButton::RematchButtonState::Idle);
    // Lays out the buttons too, so isRematchAvailable_ has to be settled before this call.
    SetState(finishedRematch_ ? ScreenEndGameState::FromRematch : ScreenEndGameState::Normal);
    if (endText) endText->setText(I18n::GetString(won_ ? kWonKey : kLostKey));
    showLabels();
    showMatchStats();
    showChallenge();
    displayRewards();
    sendVotePoint();
    nextAnimationStep_ = 0;
    // The buttons start invisible and also deaf to taps: alpha alone would leave a hidden Continue
    // clickable during the reveal.
    if (buttonCanvas) {
        buttonCanvas->setAlpha(0);
        buttonCanvas->setInteractable(false);
        buttonCanvas->setBlocksRaycasts(false);
    }
    if (endTextCanvas) endTextCanvas->setAlpha(0);
    showOpponentItems();
    showChef();
    // The bar shows the coins and diamonds once their icons land.
    if (ScreenInventoryDisplay* bar = currencyBar())
        bar->HoldBack(rewards_.coinsEarned, rewards_.diamondsEarned);
    flagTitleAnimationIn_ = true;
    // Needs the rewards already paid, since the report includes the seasonings earned.
    reportResult();
    spawnStarBurst();
    // The timers can fire after the screen is gone, so they hold a checked reference and do
    // nothing once it comes back null. Their ids are kept as well, so that onDestroy can stop
    // them.
    eng::Ref<ScreenEndGame> self(this);
    fadeTimerId_ = pw::Timer::start(
        [self] {
            if (ScreenEndGame* s = self.get())
                s->endTextFadeOut_ = s->startRoutine(s->fade(s->endTextCanvas, 1, 0.25f));
        },
        kFadeTextInDelay, kFadeTextInTimer);
    introTimerId_ = pw::Timer::start(
        [self] {
            if (ScreenEndGame* s = self.get()) s->BeginRewardAnimation();
        },
        kIntroSequenceDelay, kIntroSequenceTimer);
    // The other phone can reach its end screen first and vote while this
    // one still plays out the finale: its counted vote is answered now.
    if (isRematchAvailable_ && hub->RematchUpvotes() > 0) OnRematchRequest();
}

ScreenInventoryDisplay* ScreenEndGame::currencyBar() const {
    return world().service<ScreenInventoryDisplay>();
}

// Collects the match's outcome for the reward passes. It is built anew for the first pass and for
// the video pass, from the same results, so both credit the same seasonings. Without results it
// returns the defaults, a loss with nothing collected.
EndGameMatchFacts ScreenEndGame::matchFacts() const {
    EndGameMatchFacts facts;
    const GameStateResults* results = GameStateResults::Instance();
    if (!results) return facts;
    facts.won = results->PlayerWonThisMatch() || results->IsTutorial();
    // Copied from the field, so grantRewards has to set finishedRematch_ before it asks for the
    // facts.
    facts.rematch = finishedRematch_;
    if (const auto* pvp = dynamic_cast<const GameStateResultsPvp*>(results))
        facts.wonPreviousMatch = pvp->PlayerWonPreviousMatch();
    facts.seasoningTypes = results->SeasoningTypes();
    if (const PlayerPtr& local = results->LocalPlayer())
        for (const auto& [type, count] : local->Seasonings())
            facts.collected.emplace_back(type, count);
    return facts;
}

bool ScreenEndGame::grantRewards() {
    // A repeated call pays nothing and only answers whether the first one did.
    if (granted_) return rewards_.FirstPassDone();
    // Set before the checks below, so a call that finds no match to pay is not tried again later.
    granted_ = true;
    const GameStateResults* results = GameStateResults::Instance();
    Save::PlayerData* player = Database::PlayerData();
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    if (!results || !player || !remote) {
        eng::Log::warning("[ScreenEndGame] No finished match to pay; nothing granted");
        return false;
    }
    // The same rule as in matchFacts; the two must agree, or the title and the reports would
    // contradict the amounts paid.
    won_ = results->PlayerWonThisMatch() || results->IsTutorial();
    const auto* pvp = dynamic_cast<const GameStateResultsPvp*>(results);
    const NetworkHub* hub = world().service<NetworkHub>();
    // Either source is enough: the two-player results may know it, or the hub while it is still
    // active.
    finishedRematch_ = (pvp && pvp->IsRematch()) || (hub && hub->IsActive() && hub->IsRematch);
    if (const PlayerPtr& local = results->LocalPlayer())
        likes_ = static_cast<int>(std::lround(local->Score().Total()));
    KingdomSaveData* kingdom = player->GetKingdom();
    // A rematch does not count as another game played and does not bring the leaderboard gift
    // back.
    if (kingdom && !finishedRematch_) {
        kingdom->setTotalGamesPlayed(kingdom->TotalGamesPlayed() + 1);
        // A new match: its leaderboard gift is still to come.
        player->setLeaderboardFirstTimePrizeGotten(false);
    }
    // The leaderboard that follows counts up from the stars before this match.
    UserLeaderboardRow::PreviousStarsValue = kingdom ? kingdom->Stars() : 0;
    // Comes after the old star total has been noted, because this call raises the kingdom's stars.
    rewards_.FirstPass(matchFacts(), EndGameRewardSettings::From(*remote, player->KingdomID()),
                       *player);
    reportChallenge();
    // Before the save, so the quest steps reach the files with the rewards.
    if (QuestTracker* quests = world().service<QuestTracker>();
        quests && !AppState::isSinglePlayerFlow) {
        quests->CompletedPvPGame();
        if (won_) quests->WonPvPGameInKingdom(player->KingdomID());
    }
    // One save covers the rewards, the game counter, the challenge result and the quest steps, so
    // they reach the files together.
    if (Database* database = world().service<Database>()) database->Save(false);
    eng::Log::info("[ScreenEndGame] " + std::string(won_ ? "Won" : "Lost") + " with " +
                   std::to_string(likes_) + " likes: +" + std::to_string(rewards_.coinsEarned) +
                   " coins, +" + std::to_string(rewards_.diamondsEarned) + " diamonds, +" +
                   std::to_string(rewards_.totalStarsWon) + " stars at frame " +
                   std::to_string(world().time().frameCount));
    return true;
}

// Reads the amounts from rewards_ each time, so calling it again after the video pass is enough to
// show the doubled figures.
void ScreenEndGame::showLabels() {
    const SeasoningTileType shown = rewards_.ShownSeasoning();
    // The enum starts its real types at 1 and the label arrays at 0, so type 1 writes slot 0. A
    // type beyond the last slot is skipped instead of writing past the array.
    const int slot = static_cast<int>(shown) - 1;
    if (shown != SeasoningTileType::None && slot >= 0 && slot < kSeasoningSlots) {
        endGameSetText(seasoningRewards[static_cast<std::size_t>(slot)],
                       rewards_.numSeasoningEarned);
        endGameSetText(seasoningRewardsStats[static_cast<std::size_t>(slot)],
                       rewards_.numSeasoningEarned);
    }
    endGameSetText(coinRewards, rewards_.coinsEarned);
    endGameSetText(coinRewardsStats, rewards_.coinsEarned);
    // With no diamonds earned, the two labels keep the text they already have.
    if (rewards_.diamondsEarned > 0) {
        endGameSetText(diamondRewards, rewards_.diamondsEarned);
        endGameSetText(diamondRewardsStats, rewards_.diamondsEarned);
    }
    endGameSetText(winsEarnedRewardsStats, rewards_.starsShown);
    endGameShow(winStreakContainer, rewards_.winStreakShown);
    if (const Save::PlayerData* player = Database::PlayerData())
        endGameSetText(winStreakText, player->ConsecutiveWins());
}

// The player's own chef beside the results, in the look they wear.
void ScreenEndGame::showChef() {
    const GameStateResults* results = GameStateResults::Instance();
    const PlayerPtr local = results ? results->LocalPlayer() : nullptr;
    const auto& prefab = AvatarPackages::AvatarPrefab();
    // The chef is decoration: without a parent, a local player or a loaded prefab the screen
    // simply goes on without one.
    if (!chefParent || !local || !prefab) return;
    // Registered before the prefab is built, so that the build can create the component looked up
    // right after.
    PlayerSpine::registerType();
    eng::GameObject* object = eng::instantiate(world(), *prefab, chefParent);
    PlayerSpine* chef = object ? object->getComponent<PlayerSpine>() : nullptr;
    if (!chef) {
        // A prefab that gives no PlayerSpine is removed again, so no half-built figure stays on
        // the screen.
        if (object) world().destroy(object);
        return;
    }
    // The rig is supplied only when the prefab brought none, and before the skin and the animation
    // are chosen.
    if (auto rig = AvatarPackages::AvatarRig(); rig && !chef->HasRig()) chef->SetSkeletonData(rig);
    chef->SetCustomSkin(local->AccountData().PlayerData);
    // The winner cheers, the loser claps along.
    if (won_)
        chef->PlayWinCheer();
    else
        chef->PlayLoseClap();
    chef_ = chef;
}

void ScreenEndGame::showOpponentItems() {
    if (!opponentItems) return;
    const GameStateResults* results = GameStateResults::Instance();
    const PlayerPtr other = results ? results->OtherPlayer() : nullptr;
    // Hides the whole panel for a tutorial or when there is no opponent. The order of the test
    // matters: results may be null, but then other is null too and the second half is not
    // evaluated.
    if (!other || results->IsTutorial()) {
        opponentItems->gameObject().setActive(false);
        return;
    }
    const Save::PlayerData* player = Database::PlayerData();
    // Kingdom 0 keeps the truck and outfit offers until its first rewards.
    const bool pastFirstRewards = !player || player->KingdomID() != 0 ||
                                  Tutorial::HasCompleted(TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1);
    opponentItems->Show(other->AccountData(), pastFirstRewards);
}

// Changes of state go through here so that the buttons follow at once.
void ScreenEndGame::SetState(ScreenEndGameState state) {
    state_ = state;
    applyLayout();
}

void ScreenEndGame::setIsRematchAvailable(bool available) {
    isRematchAvailable_ = available;
    // Sets the same state again just to redo the layout with the new availability.
    SetState(state_);
}

void ScreenEndGame::applyLayout() {
    // The rematch and video buttons share one place. While a rematch is possible its group shows
    // and the video button is hidden; once it is not, the video button appears until its reward is
    // claimed. With neither left, Continue moves to x 0.
    const bool rematch = state_ == ScreenEndGameState::Normal && isRematchAvailable_;
    endGameShow(rematchGroup, rematch);
    endGameShow(earnButton, !rematch && !bonusRewardClaimed_);
    endGameShow(quitButton, true);
    // Continue stands beside the rematch or video button, or alone in the middle.
    if (eng::RectTransform* rect = quitButton ? quitButton->rectTransform() : nullptr) {
        const bool alone = !rematch && bonusRewardClaimed_;
        rect->setAnchoredPosition({alone ? 0.f : kContinueBesideX, rect->anchoredPosition().y});
    }
}

void ScreenEndGame::reportResult() {
    const GameStateResults* results = GameStateResults::Instance();
    // Tutorial matches are not reported, though they are paid as wins.
    if (!results || results->IsTutorial()) return;
    const Save::PlayerData* player = Database::PlayerData();
    const auto* pvp = dynamic_cast<const GameStateResultsPvp*>(results);
    const PlayerPtr& local = results->LocalPlayer();
    const PlayerPtr& other = results->OtherPlayer();
    const std::string kingdom = endGameKingdomName();
    const int level = LevelManager::CurrentLevelId();
    const std::string ai = endGameTrueFalse(other && other->IsAI());
    const std::string win = endGameTrueFalse(won_);
    const std::string toss = endGameTrueFalse(pvp && pvp->LocalPlayerWonCoinToss());
    const double score = local ? local->Score().Total() : 0;
    const double opponent = other ? other->Score().Total() : 0;
    const int turns = local ? local->TurnsDone : 0;
    // Rounded down, so 95.7 is reported as 95. Without two-player results the duration is 0.
    const double duration = pvp ? std::floor(pvp->MatchDuration()) : 0;
    const int customers = local ? local->CustomersServed : 0;
    using P = platform::AnalyticsParameter;
    ConstantsApp::LogAnalyticsEvent(
        "pvp", "MatchResults",
        {P::text("kingdom_name", kingdom),
         P::number("kingdom_id", player ? player->KingdomID() : 0), P::number("level_id", level),
         P::text("ai_present", ai), P::text("did_win", win), P::text("did_win_coin_flip", toss),
         P::real("score", score), P::real("opponent_score", opponent), P::number("turns", turns),
         P::real("match_duration", duration), P::number("customers_served", customers),
         P::number("seasonings_collected", rewards_.seasoningsCollected)});
    // Gives the shortest text for the attribution values. std::to_string writes six decimals, so
    // 12.5 arrives as 12.500000 and leaves as 12.5, while 12.000000 is cut to "12." and then loses
    // the point as well.
    auto number = [](double v) {
        std::string text = std::to_string(v);
        // Default decimal text: no trailing zeros.
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    };
    ConstantsApp::SendAttributionEvent(
        "af_pvp_match_results",
        {{"af_kingdom_name", kingdom},
         {"af_level_id", std::to_string(level)},
         {"af_ai_present", ai},
         {"af_did_win", win},
         {"af_did_win_coin_flip", toss},
         {"af_score", number(score)},
         {"af_opponent_score", number(opponent)},
         {"af_turns", std::to_string(turns)},
         {"af_match_duration", number(duration)},
         {"af_customers_served", std::to_string(customers)},
         {"af_seasonings_collected", std::to_string(rewards_.seasoningsCollected)}});
}

// A challenge's match records its result on the challenge's node and ends
// the challenge flow (saved with the rewards).
void ScreenEndGame::reportChallenge() {
    Save::PlayerData* player = Database::PlayerData();
    eng::AssetStore* store = world().service<eng::AssetStore>();
    if (!AppState::IsChallengeFlow || !player) return;
    if (!store) {
        // Without the asset store the result cannot be recorded, but the challenge flow must still
        // end or the next match would count as part of it.
        ChallengeRun::End();
        return;
    }
    // Kept for showChallenge, which shows its panel only when this holds a result.
    challenge_ = ChallengeRun::Report(*player, ChallengeData::LoadAll(*store), won_);
}

void ScreenEndGame::showChallenge() {
    endGameShow(challengePanel, challenge_.has_value());
    if (!challengeText || !challenge_) return;
    const ChallengeRun::Result& r = *challenge_;
    // Nodes are counted from 0 but shown from 1, so node 0 reads as 1. A win shows the followers
    // gained and the new total, a loss the price of another try.
    challengeText->setText(
        r.won ? I18n::GetStringFormat(kChallengeWonKey, r.node + 1, r.followers, r.totalFollowers)
              : I18n::GetStringFormat(kChallengeLostKey, r.node + 1, r.retryPrice));
}

void ScreenEndGame::sendVotePoint() {
    const VedudezarUzuzuzi* votes = world().service<VedudezarUzuzuzi>();
    const Save::PlayerData* player = Database::PlayerData();
    if (!votes || !player) return;
    // Only an answer to the active question scores; none counts for nobody.
    votes->SendMatchPoint(player->LastRudevezozIdAnswered(), player->RudevezozSelection());
}

// Sends the kingdom's whole star total, not the gain of this match, so sending it again after the
// video simply reports the higher number. The returned operation is dropped, since nothing here
// waits for it. A player without a kingdom reports 0.
void ScreenEndGame::UpdateLeaderboard() {
    const Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    const KingdomSaveData* kingdom = Database::PlayerData()->GetKingdom();
    KingdomLeaderboard::Write(player->KingdomID(), kingdom ? kingdom->Stars() : 0);
}

void ScreenEndGame::unsubscribe() {
    // Clears the shared callbacks only while this screen is still the registered one. If a newer
    // end screen has taken over, its callbacks stay in place when the old one goes.
    if (world().service<ScreenEndGame>() == this) {
        world().setService<ScreenEndGame>(nullptr);
        ScreenRematchPrompt::AcceptRematch = nullptr;
        ScreenRematchPrompt::DeclineRematch = nullptr;
    }
}

void ScreenEndGame::stopStartTimers() {
    if (!fadeTimerId_.empty()) pw::Timer::stop(fadeTimerId_);
    if (!introTimerId_.empty()) pw::Timer::stop(introTimerId_);
    // Emptied after stopping, so a second call finds no ids and stops nothing.
    fadeTimerId_.clear();
    introTimerId_.clear();
}

void ScreenEndGame::onDestroy() {
    // Stopped first, so that neither the fade nor the reveal starts on a screen that is closing.
    stopStartTimers();
    unsubscribe();
    // Leaving before the reveal ended (a rematch, a lost connection) still
    // gives the match's experience.
    if (granted_ && rewards_.FirstPassDone() && !expGiven_) {
        // Marks the experience as given, so it cannot be granted twice, and saves it, because the
        // save in grantRewards was made without it.
        expGiven_ = true;
        if (Save::PlayerData* player = Database::PlayerData()) player->GivePlayerExp(won_);
        if (Database* database = world().service<Database>()) database->Save(false);
    }
    // Releases what the currency bar still holds back. If the reveal was cut short, the bar would
    // otherwise go on showing less than the player owns.
    if (ScreenInventoryDisplay* bar = currencyBar()) bar->HoldBack(0, 0);
    pw::Screen::onDestroy();
}

// --- buttons ---

void ScreenEndGame::PrimeToClose() {
    // Locks the taps for good, so a second one cannot close the screen twice, and takes back a
    // vote that was sent.
    inputLocked_ = true;
    rematch_->Cancel();
}

void ScreenEndGame::OnClickContinue() {
    if (inputLocked_) return;
    PlayButtonClickSFX();
    eng::Log::info("[ScreenEndGame] Continue at frame " +
                   std::to_string(world().time().frameCount));
    // Comes before LeaveMatch: a sent vote can be withdrawn only while the hub is still active.
    PrimeToClose();
    // An online match is left first, so the other phone sees this one go.
    if (NetworkHub* hub = world().service<NetworkHub>(); hub && hub->IsActive())
        hub->LeaveMatch(false);
    pw::MusicController& music = pw::SoundManager::musicController();
    // The music stops only when the half-second fade ends. The callback captures the controller
    // and not the screen, which may be gone by then.
    music.FadeVolume(0, 0.5f, [&music] { music.StopAll(); });
    ConstantsEvent::dispatchFlow(FLOW::END_GAME_CLOSE);
}

void ScreenEndGame::OnClickShare() {
    if (inputLocked_) return;
    PlayButtonClickSFX();
    platform::Facebook* sdk = FacebookSDK::Sdk();
    // Where no share dialog exists, the tap is only logged.
    if (!sdk) {
        eng::Log::info("Share result: no share dialog");
        return;
    }
    sdk->shareLink(kEndGameShareUrl, "", "",
                   [](bool, std::string result) { eng::Log::info("Share result: " + result); });
}

void ScreenEndGame::OnClickEarn() {
    // videoOpen_ blocks a second tap while the video is up, and bonusRewardClaimed_ blocks one
    // after it has paid.
    if (inputLocked_ || bonusRewardClaimed_ || videoOpen_) return;
    PlayButtonClickSFX();
    videoOpen_ = true;
    pw::Cloud::set("ad_reward_type", static_cast<std::int32_t>(AD_REWARD_TYPE::PVP_REWARD));
    // The video can end after this screen has been destroyed; the checked reference then turns the
    // reward call into nothing.
    eng::Ref<ScreenEndGame> self(this);
    // Only this screen's own video doubles, and only once.
    ScreenAdvertisementMock::OpenForReward([self] {
        if (ScreenEndGame* s = self.get()) s->DispatchAdvertisementReward();
    });
    const platform::Advertising* ads = advertisingOf(world());
    const std::string service = ads ? ads->serviceName() : std::string();
    LogEndGameVideoClaim(service);
}

void ScreenEndGame::DispatchAdvertisementReward() {
    // Reset before the checks, so that the button can be tapped again if nothing is credited
    // below.
    videoOpen_ = false;
    Save::PlayerData* player = Database::PlayerData();
    // The condition itself does the crediting: VideoPass writes to the player record when it
    // returns true. It stands last, so it is reached only with a player and an unclaimed reward.
    if (!player || bonusRewardClaimed_ || !rewards_.VideoPass(matchFacts(), *player)) return;
    // Saved before anything is shown, so closing the screen during the prompt does not lose the
    // second pass.
    if (Database* database = world().service<Database>()) database->Save(false);
    eng::Log::info(
        "[ScreenEndGame] The video doubled the rewards: " + std::to_string(rewards_.coinsEarned) +
        " coins, " + std::to_string(rewards_.diamondsEarned) + " diamonds, " +
        std::to_string(rewards_.starsShown) + " stars");
    // After a first pass of 50 coins the label now reads 100, because VideoPass has doubled the
    // stored figure.
    showLabels();
    UpdateLeaderboard();
    // Must be set before applyLayout, which reads it to hide the video button and to centre
    // Continue when no rematch is offered.
    bonusRewardClaimed_ = true;
    applyLayout();
    // The prompt takes its text from this static field, so it is filled before the event that
    // opens the prompt.
    ScreenPromptContinue::PromptMessage = I18n::GetString(kDoubledKey);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
    const platform::Advertising* ads = advertisingOf(world());
    using P = platform::AnalyticsParameter;
    ConstantsApp::LogAnalyticsEvent("plugin", "VideoAdRewardClaim",
                                    {P::text("from_game_source", "end_game"),
                                     P::text("reward_type", "diamonds_coins_seasonings"),
                                     P::text("service", ads ? ads->serviceName() : "")});
    ConstantsApp::SendAttributionEvent("bonus_type", {{"bonus_type", "diamonds_coins_seasonings"}});
}

void ScreenEndGame::registerType() {
    // Registered along with the screen, because the screen's template refers to this component.
    OpponentItems::registerType();
    pw::ScreenTypes::add<ScreenEndGame>(
        "ScreenEndGame", [](ScreenEndGame& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "endText", s.endText);
            bindRef(ctx, f, "chefParent", s.chefParent);
            bindRef(ctx, f, "endTextCanvas", s.endTextCanvas);
            // Each seasoning slot has two labels, one on the main panel and one among the stats,
            // named by slot: seasoningRewards0 pairs with seasoningRewardsStats0.
            for (int i = 0; i < kSeasoningSlots; ++i) {
                const std::string n = std::to_string(i);
                bindRef(ctx, f, "seasoningRewards" + n, s.seasoningRewards[std::size_t(i)]);
                bindRef(ctx, f, "seasoningRewardsStats" + n,
                        s.seasoningRewardsStats[std::size_t(i)]);
            }
            bindRef(ctx, f, "coinRewards", s.coinRewards);
            bindRef(ctx, f, "coinRewardsStats", s.coinRewardsStats);
            bindRef(ctx, f, "diamondRewards", s.diamondRewards);
            bindRef(ctx, f, "diamondRewardsStats", s.diamondRewardsStats);
            bindRef(ctx, f, "winsEarnedRewards", s.winsEarnedRewards);
            bindRef(ctx, f, "winsEarnedRewardsStats", s.winsEarnedRewardsStats);
            bindRef(ctx, f, "rematchButtonCostText", s.rematchButtonCostText);
            bindRef(ctx, f, "winStreakText", s.winStreakText);
            bindRef(ctx, f, "buttonCanvas", s.buttonCanvas);
            bindRef(ctx, f, "overlayCanvas", s.overlayCanvas);
            bindRef(ctx, f, "quitButton", s.quitButton);
            bindRef(ctx, f, "earnButton", s.earnButton);
            bindRef(ctx, f, "shareButton", s.shareButton);
            bindRef(ctx, f, "rematchGroup", s.rematchGroup);
            bindRef(ctx, f, "rematchButton", s.rematchButtonControl);
            bindRef(ctx, f, "rematchLabel", s.rematchLabel);
            bindRef(ctx, f, "opponentItems", s.opponentItems);
            bindRef(ctx, f, "ctaBubble", s.ctaBubble);
            bindRef(ctx, f, "questCard", s.questCard);
            bindRef(ctx, f, "winStreakContainer", s.winStreakContainer);
            bindRef(ctx, f, "statsRectTransform", s.statsPanel);
            bindRef(ctx, f, "statsLikes", s.statsLikes);
            bindRef(ctx, f, "statsOpponentLikes", s.statsOpponentLikes);
            bindRef(ctx, f, "statsTurns", s.statsTurns);
            bindRef(ctx, f, "statsCustomers", s.statsCustomers);
            bindRef(ctx, f, "statsSeasonings", s.statsSeasonings);
            bindRef(ctx, f, "statsDuration", s.statsDuration);
            bindRef(ctx, f, "sauceCont", s.sauceCont);
            bindRef(ctx, f, "coinBurst", s.coinBurst);
            bindRef(ctx, f, "diamondBurst", s.diamondBurst);
            // Sized first: the bindings fill the slots after the build.
            s.seasoningBursts.resize(endGameCountOf(f, "seasoningBurst"));
            for (std::size_t i = 0; i < s.seasoningBursts.size(); ++i)
                bindRef(ctx, f, "seasoningBurst" + std::to_string(i), s.seasoningBursts[i]);
            // Unlike the two burst lists around it, this one is not sized from the template; each
            // slot it already has is bound.
            for (std::size_t i = 0; i < s.starBursts.size(); ++i)
                bindRef(ctx, f, "starBurst" + std::to_string(i), s.starBursts[i]);
            bindRef(ctx, f, "confettiParticleSystem", s.confettiParticleSystem);
            s.endGameParticleSystems.resize(endGameCountOf(f, "endGameParticleSystem"));
            for (std::size_t i = 0; i < s.endGameParticleSystems.size(); ++i)
                bindRef(ctx, f, "endGameParticleSystem" + std::to_string(i),
                        s.endGameParticleSystems[i]);
            bindRef(ctx, f, "challengeText", s.challengeText);
            bindRef(ctx, f, "challengePanel", s.challengePanel);
            // The handlers keep the screen's raw address, so they are valid only while the screen
            // that owns these buttons exists.
            ScreenEndGame* self = &s;
            wireClick(ctx, f, "quitButton", [self] { self->OnClickContinue(); });
            wireClick(ctx, f, "rematchButton", [self] { self->OnClickRematch(); });
            wireClick(ctx, f, "earnButton", [self] { self->OnClickEarn(); });
            wireClick(ctx, f, "shareButton", [self] { self->OnClickShare(); });
            wireClick(ctx, f, "openStatsButton", [self] { self->OnClickOpenStats(); });
            wireClick(ctx, f, "closeStatsButton", [self] { self->OnClickCloseStats(); });
            wireClick(ctx, f, "skipButton", [self] { self->OnClickSkipAnimationStep(); });
        });
}

}  // namespace app
