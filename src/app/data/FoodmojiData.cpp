/*
 * Looks up an emote's picture, price and save record, and repairs its manifest entry. The price is
 * worked out from the current remote settings on each call, so baseCost itself stays unscaled.
 */
#include "app/data/FoodmojiData.h"

#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Scaling.h"
#include "app/data/save/InventoryData.h"
#include "engine/log.h"

namespace app {

// A mood whose picture is empty counts as having none. The result refers to stored data, so
// changing the pictures can invalidate it.
const std::string& FoodmojiData::GetSprite(FoodmojiType mood) const {
    const std::string* own = sprites.get(mood);
    return own && !own->empty() ? *own : defaultSprite;
}

int FoodmojiData::BaseCost() const {
    return ScaleRounded(baseCost, CurrentRemoteSettings().TruckPriceFactor());
}

FoodmojiSaveData* FoodmojiData::SaveData() const {
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetFoodmojiData(id) : nullptr;
}

// Problems are repaired or just logged, so the result is true in every case.
bool FoodmojiData::Validate(std::string_view manifest) {
    const std::string where = std::string(manifest) + ": emote " + std::to_string(id);
    if (baseCost < 0) {
        eng::Log::warning(where + ": negative baseCost; using 0");
        baseCost = 0;
    }
    eng::SerialMap<FoodmojiType, std::string> kept;
    for (const auto& [mood, sprite] : sprites) {
        const auto value = static_cast<std::int32_t>(mood);
        // The enum can hold numbers without a named mood: 3 is kept, 4 is dropped.
        if (value < 0 || value > 3)
            eng::Log::warning(where + ": picture for unknown mood " + std::to_string(value) +
                              " dropped");
        else
            kept.insert(mood, sprite);
    }
    sprites = std::move(kept);
    if (defaultSprite.empty()) eng::Log::warning(where + ": no default picture");
    return true;
}

}  // namespace app
