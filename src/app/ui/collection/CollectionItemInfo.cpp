/*
 * Joins an item's static record with its save record into one value for the screens, and prices
 * the item. SaveOf is the gate: it returns a record only when the saves are loaded and the
 * manifest knows the id, so the code that got one from it reads the static record without a null
 * check. BaseCost needs no saves, so an item can have a price while Of reports it as not found.
 */
#include "app/ui/collection/CollectionItemInfo.h"

#include "app/data/Database.h"
#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TruckData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"

namespace app {

CollectionItemSaveData* CollectionItemInfo::SaveOf(InventoryItem item) {
    InventoryData* inventory = Database::InventoryData();
    if (!inventory) return nullptr;
    switch (item.type) {
        case InventoryItemType::Recipe:
            // The manifest is asked first because the inventory getters return references and so
            // have no null to give for an unknown id. The other kinds follow the same rule.
            return Database::Recipes().get(item.id) ? &inventory->GetRecipeData(item.id) : nullptr;
        case InventoryItemType::Truck:
            return Database::Trucks().get(item.id) ? &inventory->GetTruckData(item.id) : nullptr;
        case InventoryItemType::Outfit:
            return Database::Outfits().get(item.id) ? &inventory->GetOutfitData(item.id) : nullptr;
        case InventoryItemType::Foodmoji:
            return Database::Foodmojis().get(item.id) ? &inventory->GetFoodmojiData(item.id)
                                                      : nullptr;
        default:
            return nullptr;
    }
}

CollectionItemInfo CollectionItemInfo::Of(InventoryItem item) {
    CollectionItemInfo info;
    CollectionItemSaveData* save = SaveOf(item);
    // The defaults go back here: level 1, tier 1, empty sprite and name. Callers must test found
    // to tell this from a real level 1 item.
    if (!save) return info;
    info.found = true;
    info.owned = save->Owned();
    info.unlocked = save->Unlocked();
    info.newlyUnlocked = save->NewlyUnlocked();
    switch (item.type) {
        case InventoryItemType::Recipe: {
            const RecipeData* r = Database::Recipes().get(item.id);
            // The downcast holds because SaveOf chose the record by the same item type. A kind
            // added to one switch must be added to the other.
            auto* s = static_cast<RecipeSaveData*>(save);
            info.level = s->Level();
            info.tier = s->Tier();
            // The tier must be read before this, as it picks the icon.
            info.sprite = r->GetSprite(info.tier);
            info.name = r->Name();
            break;
        }
        case InventoryItemType::Truck: {
            const TruckData* t = Database::Trucks().get(item.id);
            auto* s = static_cast<TruckSaveData*>(save);
            info.level = s->Level();
            info.tier = s->Tier();
            info.sprite = t->GetSprite(info.tier);
            info.name = t->Name();
            break;
        }
        // Outfits and emotes leave level and tier at their default of 1.
        case InventoryItemType::Outfit: {
            const OutfitData* o = Database::Outfits().get(item.id);
            info.sprite = o->OutfitSprite();
            info.name = o->Name();
            break;
        }
        case InventoryItemType::Foodmoji: {
            const FoodmojiData* f = Database::Foodmojis().get(item.id);
            info.sprite = f->DefaultSprite();
            info.name = f->Name();
            break;
        }
        default:
            break;
    }
    return info;
}

int CollectionItemInfo::BaseCost(InventoryItem item) {
    switch (item.type) {
        case InventoryItemType::Recipe:
            if (const RecipeData* r = Database::Recipes().get(item.id)) return r->BaseCost();
            break;
        case InventoryItemType::Truck:
            if (const TruckData* t = Database::Trucks().get(item.id)) return t->BaseCost();
            break;
        case InventoryItemType::Outfit:
            if (const OutfitData* o = Database::Outfits().get(item.id)) return o->BaseCost();
            break;
        case InventoryItemType::Foodmoji:
            if (const FoodmojiData* f = Database::Foodmojis().get(item.id)) return f->BaseCost();
            break;
        default:
            break;
    }
    return 0;
}

// Falls back to the base cost for whatever is not owned, and for owned outfits and emotes, which
// have no next level to sell.
int CollectionItemInfo::CostOnDetail(InventoryItem item) {
    const CollectionItemSaveData* save = SaveOf(item);
    if (save && save->Owned()) {
        if (item.type == InventoryItemType::Recipe)
            return Database::Recipes().get(item.id)->UpgradeCost();
        if (item.type == InventoryItemType::Truck)
            return Database::Trucks().get(item.id)->UpgradeCost();
    }
    return BaseCost(item);
}

// Without remote settings the maximum is 7 for trucks and 3 for recipes.
int CollectionItemInfo::MaxLevel(InventoryItemType type) {
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    if (type == InventoryItemType::Truck) return remote ? remote->MaxTruckLevel() : 7;
    if (type == InventoryItemType::Recipe) return remote ? remote->MaxRecipeLevel() : 3;
    return 0;
}

}  // namespace app
