#include "app/quests/QuestTracker.h"

#include "app/data/Database.h"
#include "app/data/QuestData.h"
#include "app/data/save/PlayerData.h"

namespace app {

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

}  // namespace app
