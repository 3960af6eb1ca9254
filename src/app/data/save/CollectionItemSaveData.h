// An item the player can buy or be given: adds the owned flag. (The least the
// inventory record needs; the kinds' events complete it.)
#pragma once

#include "app/data/save/InventoryItemSaveData.h"

namespace app {

class CollectionItemSaveData : public InventoryItemSaveData {
public:
    bool Owned() const { return owned; }

    void Initialize() override {
        InventoryItemSaveData::Initialize();
        owned = false;
    }

    ENG_FIELDS_BASE(InventoryItemSaveData, owned)

protected:
    CollectionItemSaveData() = default;

    bool owned = false;
};

}  // namespace app
