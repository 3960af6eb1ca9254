// A food truck: description texts, coin price, its own recipe, its icons
// per tier and the names of its animated template and board background.
// Levels 1 to 7; three levels make a tier (1-3, 4-6, 7).
#pragma once

#include <string>
#include <string_view>

#include "app/data/ManifestData.h"

namespace app {

class TruckSaveData;

struct TruckData : ManifestData {
    // Every single-player match is played with this truck.
    static constexpr int kSinglePlayerTruckID = 101;

    std::string description;          // localisation key
    std::string unlockDescription;    // localisation key
    int baseCost = 0;                 // coins before the remote price factor
    int defaultRecipeID = 0;          // the truck's own recipe
    std::string animationAssetName;   // animated template in the truck's package
    std::string gameplayBGAssetName;  // base name of the board backgrounds ("bg_pizza")
    std::string animationAssetPath;   // the truck's package, under the asset package folder
    std::string tier1Sprite, tier2Sprite, tier3Sprite;

    std::string Description() const { return LocalisedText(description); }
    std::string UnlockDescription() const { return LocalisedText(unlockDescription); }
    int DefaultRecipeID() const { return defaultRecipeID; }
    const std::string& AnimationAssetName() const { return animationAssetName; }
    const std::string& GameplayBGAssetName() const { return gameplayBGAssetName; }
    const std::string& AnimationAssetPath() const { return animationAssetPath; }
    const std::string& Tier1Sprite() const { return tier1Sprite; }
    const std::string& Tier2Sprite() const { return tier2Sprite; }
    const std::string& Tier3Sprite() const { return tier3Sprite; }
    // Tier 2 and 3 their own icons, any other value the tier-1 icon.
    const std::string& GetSprite(int tier) const;
    // The board background's sprite name for a tier: "bg_pizza_t2".
    std::string GameplayBackgroundName(int tier) const;

    // baseCost x the remote truck price factor, rounded half to even.
    int BaseCost() const;
    // Upgrade base + upgrade base x factor x (level - 1); the saved level.
    int UpgradeCost() const;
    int GetUpgradeCost(int level) const;

    // The inventory's record of this truck; null before the saves exist.
    TruckSaveData* SaveData() const;

    // Negative price and recipe id are repaired (logged); the recipe's
    // existence is checked against the recipe manifest by ContentCheck.
    bool Validate(std::string_view manifest);

    ENG_FIELDS_BASE(ManifestData, description, unlockDescription, baseCost, defaultRecipeID,
                    animationAssetName, gameplayBGAssetName, animationAssetPath, tier1Sprite,
                    tier2Sprite, tier3Sprite)
};

}  // namespace app
