// The checks between manifests that no single record can make: ids that one
// record names in another manifest. Run once all eight have loaded.
#pragma once

#include "app/data/Manifests.h"

namespace app {

struct ManifestSet {
    RecipeManifest& recipes;
    TruckManifest& trucks;
    OutfitManifest& outfits;
    FoodmojiManifest& foodmojis;
    WorldManifest& kingdoms;
    SinglePlayerCityManifest& cities;
    QuestManifest& quests;
    BotManifest& bots;
};

// Logs every dangling id as an error and repairs it: a truck's missing
// recipe becomes the first recipe, missing reward and city recipe ids are
// dropped. Quest ids with gaps, quests aimed at a missing kingdom and an
// empty bot list are logged. Answers the number of problems found.
int CheckManifestReferences(const ManifestSet& manifests);

// Logs every default id (trucks 0-2, recipes 0-2, emote 0) that a loaded,
// non-empty manifest lacks: a new player is given them, and the game then
// shows nothing for them rather than failing. An empty manifest is reported
// by its own load. Answers the number missing.
int CheckManifestDefaults(const ManifestSet& manifests);

}  // namespace app
