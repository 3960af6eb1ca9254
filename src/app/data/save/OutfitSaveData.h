// An outfit of the inventory. (Fields only; the default unlocks and events of
// the item kinds complete it.)
#pragma once

#include "app/data/save/CollectionItemSaveData.h"

namespace app {

class OutfitSaveData final : public CollectionItemSaveData {
public:
    OutfitSaveData() { Initialize(); }
    explicit OutfitSaveData(int itemId) { construct(itemId); }
};

}  // namespace app
