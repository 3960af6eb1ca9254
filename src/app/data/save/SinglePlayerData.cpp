/*
 * Passes dirty marks, dirty checks and validation of the campaign record on to its cities, and
 * makes a city's record when it is first asked for.
 */
#include "app/data/save/SinglePlayerData.h"

namespace app {

bool SinglePlayerData::IsDirty() const {
    for (const auto& [id, city] : cityDatas)
        if (city.IsDirty()) return true;
    return false;
}

// Without cities this has no effect, and IsDirty stays false even after a call with true.
void SinglePlayerData::setIsDirty(bool dirty) {
    for (auto& [id, city] : cityDatas)
        city.setIsDirty(dirty);
}

void SinglePlayerData::Initialize() {
    SaveData::Initialize();  // reaches no city: a new record is clean
    cityDatas.clear();
}

void SinglePlayerData::Validate() {
    for (auto& [id, city] : cityDatas)
        city.Validate();
}

SinglePlayerCitySaveData& SinglePlayerData::GetCityData(int id) {
    if (SinglePlayerCitySaveData* found = cityDatas.get(id)) return *found;
    cityDatas.insert(id, SinglePlayerCitySaveData(id));
    // Looked up again because the caller needs the stored record, not the temporary given to
    // insert.
    return *cityDatas.get(id);
}

}  // namespace app
