// A quest record, as little as the player record's quest operations need:
// the slot size it belongs to. The full record (objective, threshold,
// reward) completes it.
#pragma once

#include <cstdint>

#include "app/data/ManifestData.h"

namespace app {

class QuestSaveData;

// Also the index of the quest's slot among the player's three active quests.
enum class QuestSizeType : std::int32_t { Small = 0, Medium = 1, Large = 2 };

struct QuestData : ManifestData {
    QuestSizeType sizeType = QuestSizeType::Small;

    QuestSizeType SizeType() const { return sizeType; }
    // The quest's progress record in the live player record, made on first
    // use; null before the saves exist.
    QuestSaveData* SaveData() const;

    ENG_FIELDS_BASE(ManifestData, sizeType)
};

}  // namespace app
