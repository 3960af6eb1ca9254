// The kingdom leaderboard's reward tiers: the milestone rows between the
// global list's rows, the tracker that names the milestone scrolled to,
// the bubble near the next one, and the rewards queued when a board
// opened after a match is closed.
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/quests/QuestTracker.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/leaderboard/ScreenLeaderboard.h"
#include "app/ui/widgets/CTABubble.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"
#include "pw/cloud/Cloud.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

// The kingdom-0 match number whose gift the leaderboard last queued this run.
constexpr const char* kFirstGamesGiftKey = "int_leaderboard_gift_games";

// The reward picture of a reward kind (an index into the screen's six).
int milestoneSpriteIndex(REWARD_TYPE type) {
    // The numbers are positions in milestoneRewardSprites, so the template must list its pictures
    // in this order: coins, diamonds, outfit, recipe, truck, kingdom. Any other kind gives -1,
    // which SetRewardText tests before it indexes.
    switch (type) {
        case REWARD_TYPE::COIN:
            return 0;
        case REWARD_TYPE::DIAMOND:
            return 1;
        case REWARD_TYPE::OUTFIT:
            return 2;
        case REWARD_TYPE::RECIPE:
            return 3;
        case REWARD_TYPE::TRUCK:
            return 4;
        case REWARD_TYPE::KINGDOM:
            return 5;
        default:
            return -1;
    }
}

}  // namespace

// Leaves its result in the member reward, which SetRewardText and GrantRewards then read. Each
// call for a known kingdom also sends the two events below, whether or not the tier pays, so this
// is not a plain lookup.
bool ScreenLeaderboard::CalculatePlayerRewards(int pRewardTier) {
    const WorldData* kingdom = kingdomData();
    if (!kingdom) return false;
    std::optional<TierReward> computed = LeaderboardRewards::TierRewardFor(*kingdom, pRewardTier);
    const Save::PlayerData* player = Database::PlayerData();
    const bool first = player && player->LeaderboardFirstTimePrizeGotten();
    const std::string name = kingdom->Name();
    ConstantsApp::LogAnalyticsEvent(
        "leaderboard", "ThresholdReached",
        {platform::AnalyticsParameter::text("first_time", first ? "True" : "False"),
         platform::AnalyticsParameter::text("kingdom_name", name)});
    ConstantsApp::SendAttributionEvent(
        "af_leaderboard_threshold_reached",
        {{"af_first_time", first ? "True" : "False"}, {"af_kingdom_name", name}});
    if (!computed) return false;
    reward = std::move(computed);
    return true;
}

// Shows whatever reward was computed last, not that of the tier passed in: the number only chooses
// the truck's wording. CalculatePlayerRewards has to succeed for the same tier first. Without a
// reward, or with a kind not listed, text and picture stay as they were.
void ScreenLeaderboard::SetRewardText(eng::Label* pText, eng::Image* pImage, int pMilestoneNumber) {
    if (!reward) return;
    std::string text;
    const int first = reward->values.empty() ? 0 : reward->values[0];
    switch (reward->type) {
        case REWARD_TYPE::COIN:
            text = I18n::GetStringFormat("leaderboard_earn_coins", {first});
            break;
        case REWARD_TYPE::DIAMOND:
            text = I18n::GetStringFormat("leaderboard_earn_diamonds", {first});
            break;
        case REWARD_TYPE::OUTFIT:
            text = I18n::GetString("leaderboard_prize_outfit");
            break;
        case REWARD_TYPE::RECIPE:
            text = I18n::GetString("leaderboard_recipe_available");
            break;
        case REWARD_TYPE::TRUCK:
            // Tier 4 still reads leaderboard_truck_available, tier 5 leaderboard_prize_truck.
            text = I18n::GetString(pMilestoneNumber > 4 ? "leaderboard_prize_truck"
                                                        : "leaderboard_truck_available");
            break;
        case REWARD_TYPE::KINGDOM:
            text = I18n::GetString("leaderboard_kingdom_available");
            break;
        default:
            return;
    }
    if (pText) pText->setText(text);
    const int sprite = milestoneSpriteIndex(reward->type);
    if (pImage && sprite >= 0)
        pImage->setSprite(milestoneRewardSprites[static_cast<std::size_t>(sprite)]);
}

// Places one milestone at the running height of the global content. Rows must come from the
// highest tier down to tier 0, one for every tier, since LeaderboardRowDragEvent derives the tier
// from the row's index alone. The reward shown is the one computed last, so the caller computes
// this tier's first.
void ScreenLeaderboard::addMilestone(int pStarsNeeded, int pRewardTier) {
    KingdomSaveData* save = kingdomSave();
    // The saved tier is the first one still ahead: with 2 saved, tiers 0 and 1 are passed and tier
    // 2 gets a visible row.
    const bool passed = save && pRewardTier < save->RewardTier();
    eng::GameObject* parent = passed ? &gameObject() : scrollViewContent;
    const eng::Template* tmpl =
        parent ? loadTemplate(milestoneTemplate, milestoneTemplate_) : nullptr;
    eng::GameObject* row = tmpl ? eng::instantiate(world(), *tmpl, parent) : nullptr;
    if (!row) return;
    row->setName("Milestone" + std::to_string(pRewardTier));
    globalMilestoneRows.push_back(row);
    if (passed) {
        // Kept in the list, so the tracker's rows still stand for their tiers.
        row->setActive(false);
        return;
    }
    row->transform().setLocalScale({1, 1, 1});
    // Content grows downwards, so the offset is negative: with 570 units filled the row sits at y
    // -570, and the next one starts at -950.
    if (eng::RectTransform* rect = row->rectTransform())
        rect->setAnchoredPosition({rect->anchoredPosition().x, -globalContentHeight_});
    globalContentHeight_ += 2 * kRowUnit;
    layoutContent(scrollViewContent, globalContentHeight_);
    eng::GameObject* stars = row->findChild("Stars");
    eng::GameObject* text = row->findChild("Reward");
    eng::GameObject* icon = row->findChild("Icon");
    if (auto* label = stars ? stars->getComponent<eng::Label>() : nullptr)
        label->setText(std::to_string(pStarsNeeded));
    SetRewardText(text ? text->getComponent<eng::Label>() : nullptr,
                  icon ? icon->getComponent<eng::Image>() : nullptr, pRewardTier);
    // With 20 stars needed, 17 to 19 held give 3 to 1 and set the bubble, while 16 gives 4 and 20
    // gives 0, which do not.
    const int short_ = pStarsNeeded - (save ? save->Stars() : 0);
    if (short_ >= 1 && short_ <= 3) {
        ctaMilestoneRow = static_cast<int>(globalMilestoneRows.size()) - 1;
        if (ctaBubble)
            ctaBubble->SetText(
                I18n::GetStringFormat("cta_pvp_leaderboard", {std::to_string(short_)}));
    }
    // Counted in row units like the height above, so a milestone adds two. Passed tiers returned
    // earlier and add to neither.
    leaderboardScrollIndexCount += 2;
}

void ScreenLeaderboard::showTracker(int tier) {
    const WorldData* kingdom = kingdomData();
    if (!CalculatePlayerRewards(tier)) return;
    SetRewardText(milestoneTrackerDescriptionText, milestoneTrackerRewardImage, tier);
    if (milestoneTrackerNumberText && kingdom)
        milestoneTrackerNumberText->setText(std::to_string(kingdom->GetRewardTierValue(tier)));
}

// Finds the milestone the list is scrolled to and updates tracker, bubble and sound from it. Rows
// are stored highest tier first, so with 5 rows index 4 is tier 0 and index 0 is tier 4. Positions
// are transformed out of each rectangle's own space first, so that row and window can be compared.
void ScreenLeaderboard::LeaderboardRowDragEvent() {
    const int count = static_cast<int>(globalMilestoneRows.size());
    KingdomSaveData* save = kingdomSave();
    const int passed = save ? save->RewardTier() : 0;
    // The tracker's line: the top edge of the list's window.
    const eng::RectTransform* view = globalScroll ? globalScroll->viewport() : nullptr;
    const float line = view ? view->transformPoint({0, view->rect().yMax(), 0}).y : 0.0f;
    auto rowY = [](eng::GameObject* row) {
        const eng::RectTransform* rect = row->rectTransform();
        return rect ? rect->transformPoint({0, 0, 0}).y : 0.0f;
    };
    auto playPassSound = [this] {
        if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
            if (!manifest->sfxBreakSpecialTile.empty() && manifest->sfxBreakSpecialTile[0])
                pw::SoundManager::sfxController().Play(manifest->sfxBreakSpecialTile[0]);
    };
    // From the bottom of the list upwards, so the first row found at or above the line is the one
    // nearest to it. Inactive rows are passed tiers parented to the screen, whose position says
    // nothing about the scroll.
    for (int j = count - 1; j >= 0; --j) {
        eng::GameObject* row = globalMilestoneRows[static_cast<std::size_t>(j)];
        if (!row || !row->activeSelf() || rowY(row) < line) continue;
        const int t = count - 1 - j;
        if (t >= passed) {
            showTracker(t);
            // The bubble belongs to one row: it comes in when that row is the one found and leaves
            // when another is. The IsShowing tests keep repeated scroll events from restarting
            // either animation.
            if (ctaMilestoneRow != -1 && ctaBubble) {
                if (j == ctaMilestoneRow) {
                    if (!ctaBubble->IsShowing()) ctaBubble->AnimateIn(0);
                } else if (ctaBubble->IsShowing()) {
                    ctaBubble->AnimateOut();
                }
            }
        }
        // Limited to the tier newly reached, and recording the index keeps the next scroll event
        // from playing it again.
        if (flagAnimationIn && flagRewardUnlocked && t == reachedRewardTier && j < count - 1 &&
            t != previousMilestoneIndex) {
            previousMilestoneIndex = t;
            playPassSound();
        }
        break;
    }
    // The top row below the line means the list is scrolled above all its milestones, so the loop
    // found none; the highest tier is then shown.
    if (count >= 1 && globalMilestoneRows[0] && globalMilestoneRows[0]->activeSelf() &&
        rowY(globalMilestoneRows[0]) < line) {
        const int t = count - 1;
        showTracker(t);
        if (flagAnimationIn && flagRewardUnlocked && reachedRewardTier == t &&
            previousMilestoneIndex == t) {
            playPassSound();
            previousMilestoneIndex = -1;
        }
    }
    if (!screenScrolledAtLeastOnce) {
        screenScrolledAtLeastOnce = true;
        const WorldData* kingdom = kingdomData();
        const std::string name = kingdom ? kingdom->Name() : std::string();
        ConstantsApp::LogAnalyticsEvent("leaderboard", "LeardboardScroll",
                                        {platform::AnalyticsParameter::text("kingdom_name", name)});
        ConstantsApp::SendAttributionEvent("af_leaderboard_scroll", {{"af_kingdom_name", name}});
    }
}

// Works in a fixed order: gift, tiers in rising order, saved tier, reveal, tutorial, save to the
// database. The flag goes up before the data checks, so a second call does nothing whatever the
// first one found.
void ScreenLeaderboard::GrantRewards() {
    if (rewardsGranted_) return;
    rewardsGranted_ = true;
    const WorldData* kingdom = kingdomData();
    KingdomSaveData* save = kingdomSave();
    Save::PlayerData* player = Database::PlayerData();
    if (!kingdom || !save || !player) return;
    QuestTracker* quests = world().service<QuestTracker>();
    bool queued = false;

    // Kingdom 0's gift of each of its first five matches, once per match: a
    // rematch counts no new match, and the mark is kept in the player record
    // (the end screen clears it when it counts a new match), so neither the
    // board after a rematch nor one after a restart pays this match's gift.
    const int games = save->TotalGamesPlayed();
    if (!player->LeaderboardFirstTimePrizeGotten() &&
        games != pw::Cloud::getInt(kFirstGamesGiftKey))
        if (auto gift = LeaderboardRewards::FirstGamesGift(*kingdom, games)) {
            ScreenProgressionRewards::InitRewards(gift->type, gift->values,
                                                  PROGRESSION_TYPE::MILESTONE_REWARD);
            pw::Cloud::set(kFirstGamesGiftKey, games);
            player->setLeaderboardFirstTimePrizeGotten(true);
            player->setIsDirty(true);
            queued = true;
        }

    bool secondTierReached = false;
    if (flagRewardUnlocked) {
        // The end is exclusive, matching the rule that tiers below the saved one are passed: from
        // 1 to 3 this queues tiers 1 and 2 and saves 3.
        for (int t = startingRewardTier; t < reachedRewardTier; ++t) {
            // A tier that pays nothing queues nothing (not the last reward again).
            if (CalculatePlayerRewards(t)) {
                ScreenProgressionRewards::InitRewards(reward->type, reward->values,
                                                      PROGRESSION_TYPE::MILESTONE_REWARD);
                queued = true;
                if (quests) {
                    quests->ReachedNewLeaderboardMilestone();
                    if (reward->type == REWARD_TYPE::KINGDOM) quests->UnlockedNewPvPKingdom();
                }
            }
            if (t + 1 == 2) secondTierReached = true;
        }
        // Passed once queued: the reveal grants them in order.
        save->setRewardTier(reachedRewardTier);
    }
    if (queued) {
        rewardsOpened_ = true;
        ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
    }
    // The lesson of the kingdom it opens, unless the lessons are already past
    // it: a finished tutorial must not start again.
    if (kingdom->ID() == 0 && secondTierReached && save->RewardTier() == 2 &&
        player->TutorialStep() < TUTORIAL_STEP::KINGDOM_UNLOCK) {
        // RewardTier() is read after the new tier is stored above, so this runs when the board
        // ends on exactly 2: going from 1 to 3 crosses the tier but starts no lesson.
        player->setTutorialStep(TUTORIAL_STEP::KINGDOM_UNLOCK);
        ConstantsEvent::dispatchPopupFlow(FLOW::TUTORIAL_POPUP_OPEN);
    }
    // Comes last so that the player's gift flag, the tier and the tutorial step are all set before
    // the save; it runs even when nothing was queued.
    if (Database* database = world().service<Database>()) database->Save(false);
    eng::Log::info("[ScreenLeaderboard] Rewards queued: tiers " +
                   std::to_string(startingRewardTier) + " to " + std::to_string(reachedRewardTier) +
                   ", games " + std::to_string(games));
}

}  // namespace app
