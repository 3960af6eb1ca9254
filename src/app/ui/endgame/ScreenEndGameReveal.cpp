// The end screen's timed sequence: the title, one reveal step per reward
// item, the icons flying to the currency bar, the buttons, the win-streak
// banner and the quest cards. Every reward is already credited and saved
// when this starts (ScreenEndGame::grantRewards), so a tap that hurries a
// step, or a screen that goes mid-way, changes only what is drawn.
#include <algorithm>
#include <string>
#include <utility>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ScreenSteps.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/QuestData.h"
#include "app/data/Tutorial.h"
#include "app/data/save/PlayerData.h"
#include "app/quests/QuestTracker.h"
#include "app/states/GameStateResults.h"
#include "app/ui/currency/ScreenInventoryDisplay.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "app/ui/quests/DisplayQuest.h"
#include "app/ui/quests/QuestPopUps.h"
#include "app/ui/widgets/CTABubble.h"
#include "app/ui/widgets/TouchBurst.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/scheduling/Timer.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"
#include "pw/tween/Ease.h"

namespace app {

namespace {

// The reveal's scale and slide curve: out fast, a little past, then back.
float revealEase(float p) {
    return pw::Tween::Ease::BackOut(p, 0, 1, 1);
}

// A reward label's item container: the label's grandparent.
eng::GameObject* revealContainer(eng::Label* label) {
    // Null at any step of the climb gives null: no label, no parent or no grandparent. Callers
    // test the result before using it, so a template without one of the items still runs.
    if (!label) return nullptr;
    eng::Transform* parent = label->gameObject().transform().parent();
    eng::Transform* container = parent ? parent->parent() : nullptr;
    return container ? &container->gameObject() : nullptr;
}

// The test is on the text itself, so the labels must be filled before displayRewards runs. Only an
// empty text or exactly "0" counts as zero; a text such as "+0" would keep its item.
bool revealReadsZero(const eng::Label* label) {
    return !label || label->text().empty() || label->text() == "0";
}

void revealSetScale(eng::RectTransform* rect, float s) {
    if (rect) rect->setLocalScale({s, s, 0});
}

}  // namespace

// Decides from the label texts which items are shown, and builds the lists the sequence walks.
// rewardRectTransforms_ and rewardTypes_ share one index, the step number, while seasoningTypes_
// holds slots for the seasoning steps alone. With seasonings in slots 1 and 4 plus coins, the
// types are SEASONING, SEASONING, COINS and seasoningTypes_ is {1, 4}.
void ScreenEndGame::displayRewards() {
    rewardRectTransforms_.clear();
    rewardTypes_.clear();
    seasoningTypes_.clear();
    std::vector<eng::GameObject*> stats;
    auto item = [&](eng::Label* reveal, eng::Label* stat, END_GAME_REWARD kind, int slot) {
        eng::GameObject* revealBox = revealContainer(reveal);
        eng::GameObject* statBox = revealContainer(stat);
        // The reveal label decides for both boxes, so a zero amount takes the item out of the
        // reveal and out of the stats row together.
        if (revealReadsZero(reveal)) {
            if (revealBox) revealBox->setActive(false);
            if (statBox) statBox->setActive(false);
            return;
        }
        if (revealBox) revealBox->setActive(true);
        // The lists are filled together and only for a box with a rect, which keeps their indices
        // in step. The stats entry below does not depend on it.
        if (eng::RectTransform* rect = revealBox ? revealBox->rectTransform() : nullptr) {
            rewardRectTransforms_.push_back(rect);
            rewardTypes_.push_back(kind);
            if (kind == END_GAME_REWARD::SEASONING) seasoningTypes_.push_back(slot);
        }
        if (statBox) stats.push_back(statBox);
    };
    for (int i = 0; i < kSeasoningSlots; ++i)
        item(seasoningRewards[std::size_t(i)], seasoningRewardsStats[std::size_t(i)],
             END_GAME_REWARD::SEASONING, i);
    item(coinRewards, coinRewardsStats, END_GAME_REWARD::COINS, 0);
    item(diamondRewards, diamondRewardsStats, END_GAME_REWARD::DIAMONDS, 0);
    // Stars are never revealed one by one: only their stats entry shows.
    eng::GameObject* starsReveal = revealContainer(winsEarnedRewards);
    eng::GameObject* starsStat = revealContainer(winsEarnedRewardsStats);
    if (starsReveal) starsReveal->setActive(false);
    if (revealReadsZero(winsEarnedRewardsStats)) {
        if (starsStat) starsStat->setActive(false);
    } else if (starsStat) {
        stats.push_back(starsStat);
    }
    // The boxes are already active, so scale 0 is what keeps them unseen until their own step
    // grows them.
    for (eng::RectTransform* rect : rewardRectTransforms_)
        revealSetScale(rect, 0);
    // Centres the visible entries around x 0, one kStatsWidth apart. Three entries stand at -1, 0
    // and 1 widths, two at -0.5 and 0.5, and a single one at 0. The y offset is added to the
    // entry's present position, so it counts from the template's layout.
    const float n = static_cast<float>(stats.size());
    for (std::size_t j = 0; j < stats.size(); ++j)
        if (eng::RectTransform* rect = stats[j]->rectTransform())
            rect->setAnchoredPosition({kStatsWidth * (static_cast<float>(j) - (n - 1) / 2),
                                       rect->anchoredPosition().y + (challenge_ ? 85.f : 0.f)});
}

// Ends the title and starts the items. The title flag is cleared here, so whichever of a timer or
// a tap arrives second returns at the first line and the sequence starts once.
void ScreenEndGame::BeginRewardAnimation() {
    if (!flagTitleAnimationIn_) return;
    stopStartTimers();
    StopBurstObject(starWinBurst_);
    starWinBurst_ = nullptr;
    flagTitleAnimationIn_ = false;
    // The old fade is stopped before the new one starts, or two routines would write the same
    // canvas alpha each frame.
    stopRoutine(endTextFadeOut_);
    endTextFadeOut_ = startRoutine(fade(endTextCanvas, 0, 0.25f));
    rewardAnimationIn_ = startRoutine(DoAnimationIn(nextAnimationStep_));
}

// Plays one item, then starts itself as a new routine for the next, so rewardAnimationIn_ holds
// the step in progress and a tap can stop just that one. With no items, step 0 already equals the
// list's size and the reveal finishes at once.
eng::Routine ScreenEndGame::DoAnimationIn(int step) {
    if (step >= static_cast<int>(rewardRectTransforms_.size())) {
        RewardAnimationFinished();
        co_return;
    }
    eng::RectTransform* rect = rewardRectTransforms_[std::size_t(step)];
    co_await scaleTo(rect, 0, 1.1f, kGrowSeconds);
    // The icons and the burst start at the peak of the growth, between the rise to 1.1 and the
    // settling back to 1.
    itemEffect(step);
    co_await scaleTo(rect, 1.1f, 1, kSettleSeconds);
    co_await eng::waitSeconds(kHoldSeconds);
    co_await slideTo(rect, {0, -3000}, kLeaveSeconds);
    co_await eng::endOfFrame();
    // The step advances only after the item has left. Until then a tap reads the same index and
    // hurries the item on show, not the one after it.
    nextAnimationStep_ = std::min(step + 1, static_cast<int>(rewardRectTransforms_.size()));
    if (nextAnimationStep_ < static_cast<int>(rewardRectTransforms_.size()))
        rewardAnimationIn_ = startRoutine(DoAnimationIn(nextAnimationStep_));
    else
        RewardAnimationFinished();
}

// A tap during the title starts the items; a tap during an item hurries that item away. With no
// step running, as after the last item, it does nothing.
void ScreenEndGame::OnClickSkipAnimationStep() {
    if (flagTitleAnimationIn_) {
        BeginRewardAnimation();
        return;
    }
    // One hurry at a time: a second tap while an item slides away waits.
    if (skipRewardAnimationIn_.running() || !rewardAnimationIn_.running()) return;
    // The running step must stop first, since both routines move the same rect and both would go
    // on to start the next step.
    stopRoutine(rewardAnimationIn_);
    skipRewardAnimationIn_ = startRoutine(SkipAnimationStep(nextAnimationStep_));
}

eng::Routine ScreenEndGame::SkipAnimationStep(int step) {
    const int count = static_cast<int>(rewardRectTransforms_.size());
    if (step >= count) {
        RewardAnimationFinished();
        co_return;
    }
    // A step hurried before its icons flew still sends them to the bar.
    itemEffect(step);
    eng::RectTransform* rect = rewardRectTransforms_[std::size_t(step)];
    // The stopped step may have left the item half grown, so it is set to full size. The slide
    // then starts from wherever the item stands, even if it was already leaving.
    revealSetScale(rect, 1);
    co_await slideTo(rect, {0, -3000}, kSkipLeaveSeconds);
    nextAnimationStep_ = std::min(step + 1, count);
    if (nextAnimationStep_ < count)
        rewardAnimationIn_ = startRoutine(DoAnimationIn(nextAnimationStep_));
    else
        RewardAnimationFinished();
}

void ScreenEndGame::itemEffect(int step) {
    if (step < 0 || step >= static_cast<int>(rewardTypes_.size())) return;
    const END_GAME_REWARD kind = rewardTypes_[std::size_t(step)];
    // Each item's effect once, however it was reached.
    if (std::find(spawned_.begin(), spawned_.end(), kind) != spawned_.end()) return;
    spawned_.push_back(kind);
    // Half the height of the screen's own rect, or 960 without a rect or a height. A height of
    // 1920 gives 960, so the icons below end at y 875.
    float top = 960;
    if (const eng::RectTransform* own = gameObject().rectTransform())
        if (own->rect().height > 0) top = own->rect().height / 2;
    switch (kind) {
        case END_GAME_REWARD::SEASONING: {
            // Each seasoning item takes the next slot of the reveal's list.
            const int slot = seasoningTypes_.empty() ? -1 : seasoningTypes_.front();
            if (!seasoningTypes_.empty()) seasoningTypes_.erase(seasoningTypes_.begin());
            playSeasoningBurst(slot);
            break;
        }
        case END_GAME_REWARD::COINS:
            PlayBurstObject(coinBurst);
            SpawnEffect(kind, kFlyingIcons - 1, {-19, 200}, {-450, top - 85}, 150, 100);
            break;
        case END_GAME_REWARD::DIAMONDS:
            PlayBurstObject(diamondBurst);
            SpawnEffect(kind, kFlyingIcons - 1, {-18, 190}, {75, top - 85}, 100, 75);
            break;
        // Nothing to play: displayRewards puts no star item in the list.
        case END_GAME_REWARD::STARS:
            break;
    }
    if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
        if (manifest->sfxUITruckHarvest)
            pw::SoundManager::sfxController().Play(manifest->sfxUITruckHarvest);
}

// Sends numCoins + 1 icons, because the loop includes its upper bound; callers pass kFlyingIcons -
// 1 to get kFlyingIcons. Each starts kFlightStagger after the one before it.
void ScreenEndGame::SpawnEffect(END_GAME_REWARD kind, int numCoins, eng::Vec2 startPos,
                                eng::Vec2 endPos, float startScale, float endScale) {
    const char* sprite =
        kind == END_GAME_REWARD::DIAMONDS ? "icons/icon_diamond" : "icons/icon_coin";
    for (int c = 0; c <= numCoins; ++c) {
        eng::GameObject* icon = world().createUIObject("RewardFlyer", &gameObject());
        auto* image = icon->addComponent<eng::Image>();
        image->setSprite(sprite);
        // The icons cross the whole screen, and as raycast targets they would catch taps meant for
        // what lies under them.
        image->setRaycastTarget(false);
        if (eng::RectTransform* rect = icon->rectTransform()) {
            rect->setSizeDelta({startScale, startScale});
            rect->setAnchoredPosition(startPos);
        }
        // The first to land lets the bar count the amount up.
        TransitionManager::Callback landed;
        // Icon 0 has no stagger, so it lands first. The others carry an empty callback.
        if (c == 0) landed = [this, kind] { releaseHeld(kind); };
        startRoutine(TransitionManager::FlyToBar(
            icon, startPos, endPos, {startScale, startScale}, {endScale, endScale},
            kFlightStagger * static_cast<float>(c), kFlightSeconds, std::move(landed)));
    }
}

// Reached from the first landing icon and again from RewardAnimationFinished; the list makes the
// later call do nothing. The kind is noted even when there is no bar, so a bar opened afterwards
// gets no release from here.
void ScreenEndGame::releaseHeld(END_GAME_REWARD kind) {
    if (std::find(released_.begin(), released_.end(), kind) != released_.end()) return;
    released_.push_back(kind);
    if (ScreenInventoryDisplay* bar = currencyBar())
        bar->ReleaseHeld(kind == END_GAME_REWARD::DIAMONDS);
}

// Time is clamped to the end of the curve and the exact target is written last, so a long frame
// can't leave the item off its size. A null rect still takes the full time, which keeps the step's
// rhythm.
eng::Routine ScreenEndGame::scaleTo(eng::RectTransform* rect, float from, float to, float seconds) {
    float t = 0;
    while (t < seconds) {
        co_await eng::nextFrame();
        t += world().time().deltaTime;
        const float p = revealEase(std::min(t / seconds, 1.0f));
        revealSetScale(rect, from + (to - from) * p);
    }
    revealSetScale(rect, to);
}

// Starts from the rect's position at the first run of the routine, so it can take over from a
// slide that was stopped midway. The target is written exactly at the end.
eng::Routine ScreenEndGame::slideTo(eng::RectTransform* rect, eng::Vec2 to, float seconds) {
    if (!rect) co_return;
    const eng::Vec2 from = rect->anchoredPosition();
    float t = 0;
    while (t < seconds) {
        co_await eng::nextFrame();
        t += world().time().deltaTime;
        const float p = revealEase(std::min(t / seconds, 1.0f));
        rect->setAnchoredPosition({from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p});
    }
    rect->setAnchoredPosition(to);
}

// Linear, with t as the fraction done. From 1 to 0 over 0.25 seconds, frames of 0.05 seconds give
// 1, 0.8, 0.6 and so on.
eng::Routine ScreenEndGame::fade(eng::CanvasGroup* group, float to, float seconds) {
    if (!group) co_return;
    const float from = group->alpha();
    float t = 0;
    while (t < 1) {
        group->setAlpha(from + (to - from) * t);
        co_await eng::nextFrame();
        t += world().time().deltaTime / seconds;
    }
    group->setAlpha(to);
}

// The single end of the sequence, reached from a played step, a hurried one or an empty list. The
// flag lets the body run once.
void ScreenEndGame::RewardAnimationFinished() {
    if (flagIntroAnimationDone_) return;
    rewardAnimationIn_ = {};
    // Whatever was hurried past, the bar now shows the whole balance.
    releaseHeld(END_GAME_REWARD::COINS);
    releaseHeld(END_GAME_REWARD::DIAMONDS);
    // The buttons take input at once, while their canvas is still fading in.
    if (buttonCanvas) {
        buttonCanvas->setInteractable(true);
        buttonCanvas->setBlocksRaycasts(true);
    }
    flagIntroAnimationDone_ = true;
    playEndGameParticleSystems();
    startRoutine(fade(overlayCanvas, 0, 0.25f));
    startRoutine(fade(buttonCanvas, 1, 0.25f));
    const GameStateResults* results = GameStateResults::Instance();
    const PlayerPtr other = results ? results->OtherPlayer() : nullptr;
    const Save::PlayerData* player = Database::PlayerData();
    const bool pastFirstRewards = !player || player->KingdomID() != 0 ||
                                  Tutorial::HasCompleted(TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1);
    if (ctaBubble && other && other->AccountData().PlayerData.OutfitID != -1 && pastFirstRewards)
        ctaBubble->AnimateIn(1.5f);
    if (rewards_.winStreakShown) startRoutine(winStreakBounceIn());
    eng::Log::info("[ScreenEndGame] Reveal finished at frame " +
                   std::to_string(world().time().frameCount));
    UpdateLeaderboard();
    // The flag has to be set before ExpBarFinishUpdate is called below, because that method
    // returns without it. It also keeps the experience from being given twice.
    if (!expGiven_) {
        expGiven_ = true;
        if (Save::PlayerData* p = Database::PlayerData()) p->GivePlayerExp(won_);
        if (Database* database = world().service<Database>()) database->Save(false);
    }
    // Without the bar to animate the experience, the quests follow at once.
    if (!currencyBar()) ExpBarFinishUpdate();
}

eng::Routine ScreenEndGame::winStreakBounceIn() {
    eng::RectTransform* rect = winStreakContainer ? winStreakContainer->rectTransform() : nullptr;
    if (!rect) co_return;
    // Overshoots to -335 first, then comes back up to rest at -300.
    co_await slideTo(rect, {0, -335}, 0.25f);
    co_await eng::endOfFrame();
    co_await slideTo(rect, {0, -300}, 0.15f);
}

// Starts the quest cards once, and only after the experience was given, so an early call changes
// nothing and a later one can still start them.
void ScreenEndGame::ExpBarFinishUpdate() {
    if (!expGiven_ || questsStarted_) return;
    questsStarted_ = true;
    startRoutine(questProgress());
    if (currencyBar()) flows::close(ScreenKey::InventoryDisplayScreen);
}

eng::Routine ScreenEndGame::questProgress() {
    // Not a coroutine itself: it hands back the routine made by PopUpMovedQuests, which
    // ExpBarFinishUpdate starts.
    return PopUpMovedQuests(world(), questCard, questCardsShown_, false,
                            {0.5f, kQuestHoldSeconds, 0.35f});
}

}  // namespace app
