/*
 * Turns a quest record and its save data into the state of one card. InitWithQuestData() works out
 * claimed and finished once, then sets each bound part from them, passing over parts that are
 * null. The static tests Finished() and Dismissable() also serve the quest log's click handlers,
 * so what a button shows and what a tap may do follow the same rules.
 */
#include "app/ui/quests/DisplayQuest.h"

#include <algorithm>
#include <string>

#include "app/common/I18n.h"
#include "app/data/DateTime.h"
#include "app/data/QuestData.h"
#include "app/data/save/QuestSaveData.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace app {

namespace {

// Compares calendar days, not elapsed time: a quest created at 23:59 no longer counts as today's
// once midnight has passed.
bool createdToday(const QuestSaveData& save) {
    const DateTime::Civil created = save.DateCreated().civil();
    const DateTime::Civil today = DateTime::Today().civil();
    return created.year == today.year && created.month == today.month && created.day == today.day;
}

}  // namespace

std::string DisplayQuest::GetQuestText(const QuestData& quest) {
    // A food target wins over a kingdom target: the kingdom is looked at only when the tile is
    // TileBlank. A tile outside the five listed gives an empty key even if a kingdom ID is set.
    if (quest.QuestCollectionTile() != TileType::TileBlank) {
        switch (quest.QuestCollectionTile()) {
            case TileType::TileDairy:
                return "dairy";
            case TileType::TileMeat:
                return "meat";
            case TileType::TileGrain:
                return "grain";
            case TileType::TileVeg:
                return "veg";
            case TileType::TileCandy:
                return "candy";
            default:
                return std::string();
        }
    }
    // An ID of -1 means no kingdom; ID 3 gives "kingdom_3_name".
    if (quest.QuestCollectionKingdomID() != -1)
        return "kingdom_" + std::to_string(quest.QuestCollectionKingdomID()) + "_name";
    return std::string();
}

// Reaching the threshold exactly is enough: 10 of 10 is finished, 9 of 10 is not. A quest without
// save data is not finished.
bool DisplayQuest::Finished(const QuestData& quest) {
    const QuestSaveData* save = quest.SaveData();
    return save && save->ProgressTracker() >= quest.CompletionThreshold();
}

// A finished quest is refused whatever its age, so a reward waiting to be claimed cannot be
// dismissed away.
bool DisplayQuest::Dismissable(const QuestData& quest) {
    const QuestSaveData* save = quest.SaveData();
    return save && !Finished(quest) && (save->IsOriginalQuest() || !createdToday(*save));
}

void DisplayQuest::show(eng::Button* button, bool shown) {
    if (!button) return;
    button->gameObject().setActive(shown);
    // Made tappable again even while hidden: the Set... methods below leave buttons disabled, and
    // the same card is later filled with a replacement quest.
    button->setInteractable(true);
}

void DisplayQuest::InitWithQuestData(const QuestData* pData, bool pAlwaysShowProgress) {
    const QuestSaveData* save = pData ? pData->SaveData() : nullptr;
    const bool claimed = save && save->Claimed();
    const bool finished = pData && Finished(*pData);
    // Every quest text takes the threshold and the target's word; a quest
    // with no target gets an empty word.
    if (descriptionText) {
        const std::string word = pData ? GetQuestText(*pData) : std::string();
        descriptionText->setText(
            pData ? I18n::GetStringFormat(pData->UntranslatedName(), pData->CompletionThreshold(),
                                          word.empty() ? word : I18n::GetString(word))
                  : std::string());
    }
    // At least 1, so the fill amount below cannot divide by zero. Progress is held between 0 and
    // the threshold: 14 of 10 is shown as 10 of 10 with a fill of 1.
    const int threshold = pData ? std::max(1, pData->CompletionThreshold()) : 1;
    const int progress = save ? std::clamp(save->ProgressTracker(), 0, threshold) : 0;
    // The match-end cards pass true here, so a quest completed in that match still shows its full
    // bar; in the log a finished quest gives up its bar.
    if (progressBar) progressBar->setActive(pAlwaysShowProgress || !finished);
    if (progressFill) {
        progressFill->setFillAmount(static_cast<float>(progress) / static_cast<float>(threshold));
        progressFill->gameObject().setActive(pAlwaysShowProgress || !finished);
    }
    if (progressText) {
        progressText->setText(pData
                                  ? I18n::GetStringFormat("questlog_progress", progress, threshold)
                                  : std::string());
        progressText->gameObject().setActive(pAlwaysShowProgress || !finished);
    }
    if (rewardIcon && pData)
        rewardIcon->setSprite(pData->RewardType() == QuestRewardType::Diamond ? "icons/icon_diamond"
                                                                              : "icons/icon_coin");
    if (rewardText) rewardText->setText(pData ? std::to_string(pData->QuestBaseReward()) : "");
    // The match-end pop-up only shows the bar: its buttons belong to the log.
    show(claimButton, finished && !claimed && !pAlwaysShowProgress);
    show(dismissButton, pData && !claimed && Dismissable(*pData));
    if (claimedMark) claimedMark->setActive(claimed);
    // Has to come last, because it replaces the description set above with the claimed text and
    // switches both buttons off.
    if (claimed && finished && !pAlwaysShowProgress) SetClaimed();
}

void DisplayQuest::SetClaimNotInteractable() {
    if (claimButton) claimButton->setInteractable(false);
}

void DisplayQuest::SetDismissNotInteractable() {
    if (dismissButton) dismissButton->setInteractable(false);
}

void DisplayQuest::SetClaimed() {
    if (claimButton) {
        claimButton->setInteractable(false);
        claimButton->gameObject().setActive(false);
    }
    if (descriptionText) descriptionText->setText(I18n::GetString("questlog_claimed"));
    if (dismissButton) dismissButton->gameObject().setActive(false);
    if (claimedMark) claimedMark->setActive(true);
}

}  // namespace app

#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"

namespace app {

// The quoted names are the keys looked up in the template's JSON, so renaming one means changing
// the templates with it.
void registerDisplayQuest() {
    eng::ComponentRegistry::add<DisplayQuest>(
        "DisplayQuest", [](DisplayQuest& d, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "description", d.descriptionText);
            bindRef(ctx, f, "progressBar", d.progressBar);
            bindRef(ctx, f, "progressFill", d.progressFill);
            bindRef(ctx, f, "progressText", d.progressText);
            bindRef(ctx, f, "rewardIcon", d.rewardIcon);
            bindRef(ctx, f, "rewardText", d.rewardText);
            bindRef(ctx, f, "claimButton", d.claimButton);
            bindRef(ctx, f, "dismissButton", d.dismissButton);
            bindRef(ctx, f, "claimedMark", d.claimedMark);
        });
}

}  // namespace app
