#include "app/ui/quests/DisplayQuest.h"

#include <algorithm>
#include <string>

#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/DateTime.h"
#include "app/data/QuestData.h"
#include "app/data/WorldData.h"
#include "app/data/save/QuestSaveData.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace app {

namespace {

std::string tileWord(TileType tile) {
    switch (tile) {
        case TileType::TileDairy:
            return I18n::GetString("dairy");
        case TileType::TileMeat:
            return I18n::GetString("meat");
        case TileType::TileGrain:
            return I18n::GetString("grain");
        case TileType::TileVeg:
            return I18n::GetString("veg");
        case TileType::TileCandy:
            return I18n::GetString("candy");
        default:
            return std::string();
    }
}

std::string describe(const QuestData& quest) {
    const int n = quest.CompletionThreshold();
    switch (quest.ObjectiveType()) {
        case QuestObjectiveType::MatchTiles:
            return I18n::GetStringFormat(quest.UntranslatedName(), n,
                                         tileWord(quest.QuestCollectionTile()));
        case QuestObjectiveType::WinInKingdom: {
            const WorldData* kingdom = Database::Kingdoms().get(quest.QuestCollectionKingdomID());
            return I18n::GetStringFormat(quest.UntranslatedName(), n,
                                         kingdom ? kingdom->Name() : std::string());
        }
        default:
            return I18n::GetStringFormat(quest.UntranslatedName(), n);
    }
}

bool createdToday(const QuestSaveData& save) {
    const DateTime::Civil created = save.DateCreated().civil();
    const DateTime::Civil today = DateTime::Today().civil();
    return created.year == today.year && created.month == today.month && created.day == today.day;
}

}  // namespace

bool DisplayQuest::Finished(const QuestData& quest) {
    const QuestSaveData* save = quest.SaveData();
    return save && save->ProgressTracker() >= quest.CompletionThreshold();
}

bool DisplayQuest::Dismissable(const QuestData& quest) {
    const QuestSaveData* save = quest.SaveData();
    return save && !Finished(quest) && (save->IsOriginalQuest() || !createdToday(*save));
}

void DisplayQuest::show(eng::Button* button, bool shown) {
    if (!button) return;
    button->gameObject().setActive(shown);
    button->setInteractable(true);
}

void DisplayQuest::InitWithQuestData(const QuestData* pData, bool pAlwaysShowProgress) {
    const QuestSaveData* save = pData ? pData->SaveData() : nullptr;
    const bool claimed = save && save->Claimed();
    const bool finished = pData && Finished(*pData);
    if (descriptionText) descriptionText->setText(pData ? describe(*pData) : std::string());
    const int threshold = pData ? std::max(1, pData->CompletionThreshold()) : 1;
    const int progress = save ? std::clamp(save->ProgressTracker(), 0, threshold) : 0;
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
    show(claimButton, finished && !claimed);
    show(dismissButton, pData && !claimed && Dismissable(*pData));
    if (claimedMark) claimedMark->setActive(claimed);
}

void DisplayQuest::SetClaimNotInteractable() {
    if (claimButton) claimButton->setInteractable(false);
}

void DisplayQuest::SetDismissNotInteractable() {
    if (dismissButton) dismissButton->setInteractable(false);
}

void DisplayQuest::SetClaimed() {
    if (claimButton) claimButton->gameObject().setActive(false);
    if (dismissButton) dismissButton->gameObject().setActive(false);
    if (claimedMark) claimedMark->setActive(true);
}

}  // namespace app

#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"

namespace app {

void registerDisplayQuest() {
    eng::ComponentRegistry::add<DisplayQuest>(
        "DisplayQuest", [](DisplayQuest& d, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "description", d.descriptionText);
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
