// The two simplest collection kinds: emotes and outfits.
#include <algorithm>
#include <vector>

#include "app/data/Database.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/OutfitSaveData.h"

namespace app {

namespace {

bool listed(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Shared lookup for both kinds: logs the missing id and returns null, so callers must check the
// result.
template <class Map>
auto record(const Map& manifest, int id, const char* what) {
    auto* found = manifest.get(id);
    if (!found) eng::Log::error(std::string("No ") + what + " " + std::to_string(id) + ".");
    return found;
}

}  // namespace

void FoodmojiSaveData::setUnlocked(bool value) {
    CollectionItemSaveData::setUnlocked(value);
    // Raised after the store, so handlers that read the item see the new flag; it is raised even
    // when the value did not change.
    OnUnlockedUpdated.raise(id, unlocked);
}

void FoodmojiSaveData::setOwned(bool value) {
    CollectionItemSaveData::setOwned(value);
    OnOwnedUpdated.raise(id, unlocked);
}

const FoodmojiData* FoodmojiSaveData::ManifestData() const {
    return record(Database::Foodmojis(), id, "emote");
}

void FoodmojiSaveData::Validate() {
    // Sets the fields directly because the item constructor runs this before the item is in its
    // dictionary: a handler of the setters' events that fetched the item by id would build it
    // again. Flags are only ever raised here, so other emotes keep what was saved.
    if (Database::Foodmojis().contains(id) && listed(Database::DEFAULT_EMOJI_IDS, id)) {
        unlocked = true;
        owned = true;
    }
}

void OutfitSaveData::setUnlocked(bool value) {
    CollectionItemSaveData::setUnlocked(value);
    OnUnlockedUpdated.raise(id, unlocked);
}

void OutfitSaveData::setOwned(bool value) {
    CollectionItemSaveData::setOwned(value);
    OnOwnedUpdated.raise(id, unlocked);
}

const OutfitData* OutfitSaveData::ManifestData() const {
    return record(Database::Outfits(), id, "outfit");
}

void OutfitSaveData::Validate() {
    // An id in both lists counts as rare and stays as saved. Unlike a default emote, a default
    // outfit is only unlocked, not owned.
    if (Database::Outfits().contains(id) && listed(Database::DEFAULT_OUTFIT_IDS, id) &&
        !listed(Database::RARE_OUTFIT_IDS, id))
        unlocked = true;
}

}  // namespace app
