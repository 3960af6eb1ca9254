#include "app/quests/QuestTracker.h"

#include "app/data/Database.h"
#include "app/data/QuestData.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

void QuestTracker::awake() {
    if (!instance_) {
        instance_ = this;
        world().setService<QuestTracker>(this);
    }
}

void QuestTracker::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
    if (world().service<QuestTracker>() == this) world().setService<QuestTracker>(nullptr);
}

void QuestTracker::UsedFoodmoji() {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    for (int id : player->QuestIDs()) {
        const QuestData* quest = Database::Quests().get(id);
        if (!quest || quest->ObjectiveType() != QuestObjectiveType::UseEmote) continue;
        QuestSaveData& progress = player->GetQuestData(id);
        progress.setProgressTracker(progress.ProgressTracker() + 1);
    }
}

void QuestTracker::BeginTrackQuestInitValues() {
    Save::PlayerData* player = Database::PlayerData();
    for (std::size_t i = 0; i < questInitValues_.size(); ++i) {
        int value = -1;
        if (player && i < player->QuestIDs().size()) {
            const QuestSaveData& quest = player->GetQuestData(player->QuestIDs()[i]);
            value = quest.Claimed() ? -1 : quest.ProgressTracker();
        }
        questInitValues_[i] = value;
        eng::Log::info("Quest " + std::to_string(i) + " start progress at " +
                       std::to_string(value));
    }
}

}  // namespace app
