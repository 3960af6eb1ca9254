// A recipe: its names and descriptions per tier, coin price, the food tiles
// that charge it, its board effects per tier and its art.
//
// A recipe's level is its tier: every operation taking a level reads tier 2
// for 2, tier 3 for 3 and tier 1 for anything else. The effect sets are
// parsed from the tier texts effectType1..3 when the manifest loads (or by
// ParseEffectTexts for a record made in code).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/ManifestData.h"
#include "app/data/RecipeEffectSet.h"
#include "app/data/TileType.h"
#include "engine/json/serial_map.h"

namespace app {

class RecipeSaveData;

struct RecipeData : ManifestData {
    std::string nameTier1, nameTier2, nameTier3;           // localisation keys
    std::string description1, description2, description3;  // localisation keys
    std::string unlockDescription;                         // localisation key
    int baseCost = 0;                                      // coins before the remote price factor
    // Tiles of each food group that charge the recipe at tier 1.
    int meat = 0, plants = 0, dairy = 0, grains = 0, candy = 0;
    int baseScore = 0;  // kept; match scoring uses the remote recipe score
    std::string effectType1, effectType2, effectType3;  // effect texts of tiers 1..3
    std::string animationAssetName;                     // firing animation template in its package
    std::string animationAssetPath;  // that package, under the asset package folder
    std::string tier1Sprite, tier2Sprite, tier3Sprite;

    std::string NameTier1() const { return LocalisedText(nameTier1); }
    std::string NameTier2() const { return LocalisedText(nameTier2); }
    std::string NameTier3() const { return LocalisedText(nameTier3); }
    std::string Description1() const { return LocalisedText(description1); }
    std::string Description2() const { return LocalisedText(description2); }
    std::string Description3() const { return LocalisedText(description3); }
    std::string UnlockDescription() const { return LocalisedText(unlockDescription); }
    std::string GetName(int level) const;
    std::string GetDescription(int level) const;
    const std::string& GetSprite(int level) const;

    int Meat() const { return meat; }
    int Plants() const { return plants; }
    int Dairy() const { return dairy; }
    int Grains() const { return grains; }
    int Candy() const { return candy; }
    int BaseScore() const { return baseScore; }
    const std::string& AnimationAssetName() const { return animationAssetName; }
    const std::string& AnimationAssetPath() const { return animationAssetPath; }

    // baseCost x the remote recipe price factor, rounded half to even.
    int BaseCost() const;
    // (BaseCost + upgrade base) + upgrade base x factor x the saved level.
    int UpgradeCost() const;
    int GetUpgradeCost(int level) const;
    int TotalActivationCost() const { return meat + plants + dairy + grains + candy; }
    // The food types with a cost above 0: meat, veg, dairy, grain, candy.
    const std::vector<TileType>& TileTypes() const;
    // All five food types, zeros included: the record's own tier-1 counts.
    const eng::SerialMap<TileType, int>& ActivationCosts() const;

    const RecipeEffectSets& EffectSets1() const { return effectSets1_; }
    const RecipeEffectSets& EffectSets2() const { return effectSets2_; }
    const RecipeEffectSets& EffectSets3() const { return effectSets3_; }
    const RecipeEffectSets& GetEffectSets(int level) const;
    // Fills the three tiers from the effect texts.
    void ParseEffectTexts();

    // The inventory's record of this recipe; null before the saves exist.
    RecipeSaveData* SaveData() const;

    // Parses the texts, repairs short tile lists and negative counts (logged);
    // a recipe whose tier-1 text gives no effect is left out.
    bool Validate(std::string_view manifest);

    template <class V>
    void visitFields(V&& v) {
        ManifestData::visitFields(v);
        v("nameTier1", nameTier1);
        v("nameTier2", nameTier2);
        v("nameTier3", nameTier3);
        v("description1", description1);
        v("description2", description2);
        v("description3", description3);
        v("unlockDescription", unlockDescription);
        v("baseCost", baseCost);
        v("meat", meat);
        v("plants", plants);
        v("dairy", dairy);
        v("grains", grains);
        v("candy", candy);
        v("baseScore", baseScore);
        v("effectType1", effectType1);
        v("effectType2", effectType2);
        v("effectType3", effectType3);
        v("animationAssetName", animationAssetName);
        v("animationAssetPath", animationAssetPath);
        v("tier1Sprite", tier1Sprite);
        v("tier2Sprite", tier2Sprite);
        v("tier3Sprite", tier3Sprite);
    }

private:
    RecipeEffectSets effectSets1_, effectSets2_, effectSets3_;
    // Built on first read.
    mutable std::vector<TileType> tileTypes_;
    mutable eng::SerialMap<TileType, int> activationCosts_;
};

}  // namespace app
