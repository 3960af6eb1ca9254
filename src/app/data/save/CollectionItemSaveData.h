// An item the player can buy or be given: adds the owned flag.
#pragma once

#include "app/data/save/InventoryItemSaveData.h"

namespace app {

class CollectionItemSaveData : public InventoryItemSaveData {
public:
    bool Owned() const { return owned; }
    // Stores and marks dirty; the kinds raise their owned event after.
    virtual void setOwned(bool value) {
        owned = value;
        setIsDirty(true);
    }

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
