// The eight static data manifests. The database holds one of each; each
// loads the data asset named after it (Manifest.h).
#pragma once

#include "app/data/BotData.h"
#include "app/data/FoodmojiData.h"
#include "app/data/Manifest.h"
#include "app/data/OutfitData.h"
#include "app/data/QuestData.h"
#include "app/data/RecipeData.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"

namespace app {

struct RecipeManifest : Manifest<RecipeData> {
    RecipeManifest() : Manifest("RecipeManifest") {}
};
struct TruckManifest : Manifest<TruckData> {
    TruckManifest() : Manifest("TruckManifest") {}
};
struct OutfitManifest : Manifest<OutfitData> {
    OutfitManifest() : Manifest("OutfitManifest") {}
};
struct FoodmojiManifest : Manifest<FoodmojiData> {
    FoodmojiManifest() : Manifest("FoodmojiManifest") {}
};
// The kingdoms.
struct WorldManifest : Manifest<WorldData> {
    WorldManifest() : Manifest("WorldManifest") {}
};
struct SinglePlayerCityManifest : Manifest<SinglePlayerCityData> {
    SinglePlayerCityManifest() : Manifest("SinglePlayerCityManifest") {}
};
struct QuestManifest : Manifest<QuestData> {
    QuestManifest() : Manifest("QuestManifest") {}
};
struct BotManifest : Manifest<BotData> {
    BotManifest() : Manifest("BotManifest") {}
};

}  // namespace app
