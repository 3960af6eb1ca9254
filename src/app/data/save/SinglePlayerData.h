// The campaign save record: one city record per campaign city. Its dirtiness
// is that of its cities, so a record without a changed city is not written.
#pragma once

#include "app/data/save/SaveData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "engine/json/serial_map.h"

namespace app {

using IntSinglePlayerCitySaveDictionary = eng::SerialMap<int, SinglePlayerCitySaveData>;

class SinglePlayerData final : public SaveData {
public:
    static constexpr std::string_view KEY = "singleplayer-data";
    static constexpr std::string_view FILE_NAME = "SinglePlayerData";
    static constexpr std::string_view TYPE_NAME = "App.Data.Save.SinglePlayerData";

    SinglePlayerData() { construct(); }

    std::string_view Key() const override { return KEY; }
    std::string_view FileName() const override { return FILE_NAME; }
    std::string_view TypeName() const override { return TYPE_NAME; }

    // True while any city is dirty; setting sets every city's flag.
    bool IsDirty() const override;
    void setIsDirty(bool dirty) override;

    void Initialize() override;
    void Validate() override;

    // The city of the id, made (without marking dirty) when missing.
    SinglePlayerCitySaveData& GetCityData(int id);
    const IntSinglePlayerCitySaveDictionary& cities() const { return cityDatas; }

    ENG_FIELDS_BASE(SaveData, cityDatas)

private:
    IntSinglePlayerCitySaveDictionary cityDatas;
};

}  // namespace app
