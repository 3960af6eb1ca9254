// A food truck: description texts, coin price, its own recipe, its icons
// per tier and the names of its animated template and board background.
// Levels 1 to 7; three levels make a tier (1-3, 4-6, 7).
//
// The template and the backgrounds live in the truck's own asset package,
// opened on the first template request and kept until UnloadAssetBundle.
// The backgrounds never open it: the battle stage asks for the templates
// first. The records are shared read-only data; the open package is their
// run-time cache, so the package operations are const.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/ManifestData.h"
#include "app/data/RecordPackage.h"

namespace eng {
class AssetPackage;
class AssetStore;
struct Sprite;
struct Template;
}  // namespace eng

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

    // The open package, or null.
    std::shared_ptr<eng::AssetPackage> AssetBundle() const { return assetBundle_.Package(); }
    bool LoadAssetBundle(eng::AssetStore& store) const;
    // The animated template (not a copy, valid while the package is open);
    // opens the package first. Null when it cannot be opened or lacks the
    // template ("Loaded asset {0} is null.").
    std::shared_ptr<const eng::Template> LoadAndGetTruckAnimationAsset(
        eng::AssetStore& store) const;
    // The name the stage code knows the same template by.
    std::shared_ptr<const eng::Template> LoadAndGetTruckSpineAsset(eng::AssetStore& store) const {
        return LoadAndGetTruckAnimationAsset(store);
    }
    // The board background of a tier from the open package; none (logged)
    // before the package is open or when the sprite is missing.
    std::optional<eng::Sprite> GetTruckGameplayBackgroundAsset(int tier) const;
    // Drops the package with everything loaded from it; nothing when closed.
    void UnloadAssetBundle() const { assetBundle_.Unload(); }

    // Negative price and recipe id are repaired (logged); the recipe's
    // existence is checked against the recipe manifest by ContentCheck.
    bool Validate(std::string_view manifest);

    ENG_FIELDS_BASE(ManifestData, description, unlockDescription, baseCost, defaultRecipeID,
                    animationAssetName, gameplayBGAssetName, animationAssetPath, tier1Sprite,
                    tier2Sprite, tier3Sprite)

private:
    std::string packageOwner() const { return "truck " + std::to_string(id); }

    mutable RecordPackage assetBundle_;
};

}  // namespace app
