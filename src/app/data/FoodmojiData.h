// An emote (foodmoji): bought with coins and sent during a match in one of
// four moods, each with its own picture or the default one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/data/ManifestData.h"
#include "engine/json/serial_map.h"

namespace app {

class FoodmojiSaveData;

enum class FoodmojiType : std::int32_t { Silly = 0, Sad = 1, Angry = 2, Anxious = 3 };

struct FoodmojiData : ManifestData {
    std::string description;        // localisation key
    std::string unlockDescription;  // localisation key
    int baseCost = 0;               // coins before the remote truck price factor
    std::string defaultSprite;
    eng::SerialMap<FoodmojiType, std::string> sprites;  // by mood

    std::string Description() const { return LocalisedText(description); }
    std::string UnlockDescription() const { return LocalisedText(unlockDescription); }
    const std::string& DefaultSprite() const { return defaultSprite; }
    // The mood's own picture, else the default one.
    const std::string& GetSprite(FoodmojiType mood) const;
    // Emotes are priced with the truck price factor, rounded half to even.
    int BaseCost() const;
    // Null while the inventory record does not exist.
    FoodmojiSaveData* SaveData() const;

    // Repairs (logged): negative price, pictures of moods that do not exist.
    bool Validate(std::string_view manifest);

    ENG_FIELDS_BASE(ManifestData, description, unlockDescription, baseCost, defaultSprite, sprites)
};

}  // namespace app
