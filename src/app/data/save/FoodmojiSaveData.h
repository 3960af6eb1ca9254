// An emote of the inventory. (Fields only; the default unlocks and events of
// the item kinds complete it.)
#pragma once

#include "app/data/save/CollectionItemSaveData.h"

namespace app {

class FoodmojiSaveData final : public CollectionItemSaveData {
public:
    FoodmojiSaveData() { Initialize(); }
    explicit FoodmojiSaveData(int itemId) { construct(itemId); }
};

}  // namespace app
