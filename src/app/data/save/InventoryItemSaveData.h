// Base of every item record of the inventory and campaign saves: id, unlocked
// and newly-unlocked marks, and a dirty flag that also marks the live
// inventory record.
//
// The flags change through the setters (which mark dirty and let each kind
// raise its events) or through Validate, whose default unlocks are quiet.
#pragma once

#include "engine/event.h"
#include "engine/json/fields.h"

namespace app {

class InventoryItemSaveData {
public:
    // An equipment assignment changed: true for a kingdom's truck, false for
    // a truck's recipes.
    static inline eng::Event<bool> OnEquip;

    virtual ~InventoryItemSaveData() = default;

    int ID() const { return id; }
    // Some kinds unlock on reading (a default truck, a kingdom whose
    // predecessor has its stars), hence not const.
    virtual bool Unlocked() { return unlocked; }
    // A first unlock marks the item new; then stores and marks dirty.
    virtual void setUnlocked(bool value);
    bool NewlyUnlocked() const { return newlyUnlocked; }
    // Plain: the screens clear the mark once shown.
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
