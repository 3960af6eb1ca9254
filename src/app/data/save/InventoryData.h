// The inventory save record: one item record per recipe, truck, outfit, emote
// and kingdom the player has touched, each dictionary by item id.
#pragma once

#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/SaveData.h"
#include "app/data/save/SaveRecordHost.h"
#include "app/data/save/TruckSaveData.h"
#include "engine/json/serial_map.h"

namespace app {

using IntRecipeSaveDictionary = eng::SerialMap<int, RecipeSaveData>;
using IntTruckSaveDictionary = eng::SerialMap<int, TruckSaveData>;
using IntOutfitSaveDictionary = eng::SerialMap<int, OutfitSaveData>;
using IntFoodmojiSaveDictionary = eng::SerialMap<int, FoodmojiSaveData>;
using IntKingdomSaveDictionary = eng::SerialMap<int, KingdomSaveData>;

class InventoryData final : public SaveData {
public:
    static constexpr std::string_view KEY = "inventory-data";
    static constexpr std::string_view FILE_NAME = "InventoryData";
    static constexpr std::string_view TYPE_NAME = "App.Data.Save.InventoryData";

    InventoryData() { construct(); }

    // The database holding this record: its clock times the idle runs.
    void setHost(SaveRecordHost* host) { host_ = host; }
    SaveRecordHost* Host() const { return host_; }

    std::string_view Key() const override { return KEY; }
    std::string_view FileName() const override { return FILE_NAME; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void Initialize() override;
    // Every item's Validate: kingdoms, emotes, outfits, trucks, recipes.
    void Validate() override;

    // The item of the id, made (without marking dirty) when missing.
    RecipeSaveData& GetRecipeData(int id) { return item(recipeDatas, id); }
    TruckSaveData& GetTruckData(int id) { return item(truckDatas, id); }
    OutfitSaveData& GetOutfitData(int id) { return item(outfitDatas, id); }
    FoodmojiSaveData& GetFoodmojiData(int id) { return item(foodmojiDatas, id); }
    KingdomSaveData& GetKingdomData(int id) { return item(kingdomDatas, id); }

    const IntRecipeSaveDictionary& recipes() const { return recipeDatas; }
    const IntTruckSaveDictionary& trucks() const { return truckDatas; }
    const IntOutfitSaveDictionary& outfits() const { return outfitDatas; }
    const IntFoodmojiSaveDictionary& foodmojis() const { return foodmojiDatas; }
    const IntKingdomSaveDictionary& kingdoms() const { return kingdomDatas; }

    ENG_FIELDS_BASE(SaveData, recipeDatas, truckDatas, outfitDatas, foodmojiDatas, kingdomDatas)

private:
    template <class Item>
    static Item& item(eng::SerialMap<int, Item>& items, int id) {
        if (Item* found = items.get(id)) return *found;
        items.insert(id, Item(id));
        return *items.get(id);
    }

    SaveRecordHost* host_ = nullptr;
    IntRecipeSaveDictionary recipeDatas;
    IntTruckSaveDictionary truckDatas;
    IntOutfitSaveDictionary outfitDatas;
    IntFoodmojiSaveDictionary foodmojiDatas;
    IntKingdomSaveDictionary kingdomDatas;
};

}  // namespace app
