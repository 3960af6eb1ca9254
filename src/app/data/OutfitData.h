// An avatar outfit, bought with diamonds and worn over the avatar's clothes.
#pragma once

#include <string>
#include <string_view>

#include "app/data/ManifestData.h"

namespace app {

class OutfitSaveData;

struct OutfitData : ManifestData {
    // Every outfit costs the same; the row's own price plays no part.
    static constexpr int kOutfitBaseCost = 10;

    std::string description;        // localisation key
    std::string unlockDescription;  // localisation key
    int baseCost = 0;               // kept from the table; see BaseCost
    std::string outfitSprite;       // icon
    bool removeHair = false;        // the avatar's hair is hidden while worn
    std::string AssetBundlePath;    // package of the outfit's avatar parts

    std::string Description() const { return LocalisedText(description); }
    std::string UnlockDescription() const { return LocalisedText(unlockDescription); }
    const std::string& OutfitSprite() const { return outfitSprite; }
    bool RemoveHair() const { return removeHair; }
    // The remote outfit price factor x 10, rounded half to even.
    int BaseCost() const;
    // Null while the inventory record does not exist.
    OutfitSaveData* SaveData() const;

    // An outfit without a package path cannot be dressed: left out.
    bool Validate(std::string_view manifest);

    template <class V>
    void visitFields(V&& v) {
        ManifestData::visitFields(v);
        v("description", description);
        v("unlockDescription", unlockDescription);
        v("baseCost", baseCost);
        v("outfitSprite", outfitSprite);
        v("removeHair", removeHair);
        v("assetBundlePath", AssetBundlePath);
    }
};

}  // namespace app
