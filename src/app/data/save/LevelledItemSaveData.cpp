/*
 * Applies changes to a recipe or truck record and announces them: an accepted change is stored
 * first and the kind's event raised last, so subscribers are called with the new state in place.
 */
#include "app/data/save/LevelledItemSaveData.h"

#include "app/data/save/CollectionRules.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"

namespace app {

template <class Item>
void LevelledItemSaveData<Item>::setUnlocked(bool value) {
    // Tested before the base setter runs; afterwards a first unlock could not be told from a
    // repeat.
    if (!unlocked && value)
        collection::logUnlock(Item::eventKind(),
                              collection::nameOf(static_cast<const Item*>(this)->ManifestData()));
    CollectionItemSaveData::setUnlocked(value);
    OnUnlockedUpdated.raise(id, unlocked);
}

template <class Item>
void LevelledItemSaveData<Item>::setOwned(bool value) {
    CollectionItemSaveData::setOwned(value);
    OnOwnedUpdated.raise(id, unlocked);
}

template <class Item>
void LevelledItemSaveData<Item>::setLevel(int value) {
    const int maxLevel = Item::maxLevel();
    if (value < 1 || value > maxLevel) return;
    level = value;
    setIsDirty(true);
    Item::playUpgrade(level);
    collection::logLevel(Item::eventKind(),
                         collection::nameOf(static_cast<const Item*>(this)->ManifestData()), level,
                         maxLevel);
    OnLevelUpdated.raise(id, level);
}

// The bodies live in this .cpp, so a further kind needs its own line here to link.
template class LevelledItemSaveData<RecipeSaveData>;
template class LevelledItemSaveData<TruckSaveData>;

}  // namespace app
