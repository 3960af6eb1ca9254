// Base of every item record of the inventory and campaign saves: id, unlocked
// and newly-unlocked marks, and a dirty flag that also marks the live
// inventory record. (The least the save records need; the item kinds'
// setters and events complete it.)
#pragma once

#include "engine/json/fields.h"

namespace app {

class InventoryItemSaveData {
public:
    virtual ~InventoryItemSaveData() = default;

    int ID() const { return id; }
    bool Unlocked() const { return unlocked; }
    bool NewlyUnlocked() const { return newlyUnlocked; }
    void setNewlyUnlocked(bool value) { newlyUnlocked = value; }

    bool IsDirty() const { return isDirty; }
    // True also marks Database::InventoryData dirty, whichever record holds the item.
    void setIsDirty(bool dirty);

    virtual void Initialize() {
        id = -1;
        unlocked = false;
    }
    virtual void Validate() {}

    ENG_FIELDS(id, unlocked, newlyUnlocked)

protected:
    InventoryItemSaveData() = default;
    InventoryItemSaveData(const InventoryItemSaveData&) = default;
    InventoryItemSaveData& operator=(const InventoryItemSaveData&) = default;

    // Initialize, the id, Validate: the item constructor of every kind.
    void construct(int itemId) {
        Initialize();
        id = itemId;
        Validate();
    }

    int id = -1;
    bool unlocked = false;
    bool newlyUnlocked = false;
    bool isDirty = false;
};

}  // namespace app
