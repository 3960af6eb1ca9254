/*
 * Resets or validates the five item dictionaries together; a reset leaves the host pointer set.
 */
#include "app/data/save/InventoryData.h"

namespace app {

void InventoryData::Initialize() {
    SaveData::Initialize();
    kingdomDatas.clear();
    foodmojiDatas.clear();
    outfitDatas.clear();
    truckDatas.clear();
    recipeDatas.clear();
}

void InventoryData::Validate() {
    // An item's Validate must not add entries to the dictionary being walked, as that could break
    // the loop.
    for (auto& [id, kingdom] : kingdomDatas)
        kingdom.Validate();
    for (auto& [id, foodmoji] : foodmojiDatas)
        foodmoji.Validate();
    for (auto& [id, outfit] : outfitDatas)
        outfit.Validate();
    for (auto& [id, truck] : truckDatas)
        truck.Validate();
    for (auto& [id, recipe] : recipeDatas)
        recipe.Validate();
}

}  // namespace app
