/*
 * Carries a change of one item up to the live inventory record.
 */
#include "app/data/save/InventoryItemSaveData.h"

#include "app/data/Database.h"
#include "app/data/save/InventoryData.h"

namespace app {

void InventoryItemSaveData::setUnlocked(bool value) {
    // Tested before the store, so unlocking again adds no new mark.
    if (!unlocked && value) newlyUnlocked = true;
    unlocked = value;
    setIsDirty(true);
}

void InventoryItemSaveData::setIsDirty(bool dirty) {
    isDirty = dirty;
    // Clearing an item leaves the inventory's flag alone.
    if (!dirty) return;
    if (InventoryData* inventory = Database::InventoryData()) inventory->setIsDirty(true);
}

}  // namespace app
