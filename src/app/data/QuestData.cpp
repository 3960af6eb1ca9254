#include "app/data/QuestData.h"

#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"

namespace app {

QuestSaveData* QuestData::SaveData() const {
    Save::PlayerData* player = Database::PlayerData();
    return player ? &player->GetQuestData(id) : nullptr;
}

}  // namespace app
