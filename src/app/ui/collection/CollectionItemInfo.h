// One collection item as its screens read it, from the static record and
// the inventory's save record together: found, owned, unlocked, newly
// unlocked, level and tier, the icon of its tier, its name and the prices
// the collection asks. Outfits are paid in diamonds, the rest in coins.
#pragma once

#include <string>

#include "app/data/InventoryItem.h"

namespace app {

class CollectionItemSaveData;

struct CollectionItemInfo {
    bool found = false;  // in its manifest and the saves are loaded
    bool owned = false;
    bool unlocked = false;
    bool newlyUnlocked = false;
    int level = 1;
    int tier = 1;
    std::string sprite;  // the icon of its tier (an emote's default face)
    std::string name;

    static CollectionItemInfo Of(InventoryItem item);
    // The save record, or null (kingdoms, unknown ids, no saves).
    static CollectionItemSaveData* SaveOf(InventoryItem item);
    // The price of buying it: the records' base cost (0 for a kingdom).
    static int BaseCost(InventoryItem item);
    // What the detail screen asks: an owned recipe or truck its next level.
    static int CostOnDetail(InventoryItem item);
    static bool PaidInDiamonds(InventoryItem item) {
        return item.type == InventoryItemType::Outfit;
    }
    // Levels and trucks have one; the maximum of the kind (0 for others).
    static int MaxLevel(InventoryItemType type);
};

}  // namespace app
