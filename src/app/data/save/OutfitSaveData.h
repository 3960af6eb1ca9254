// An outfit of the inventory. Unlocked means on sale in the collection;
// the default outfits are, except the rare ones, which are only ever given.
#pragma once

#include "app/data/save/CollectionItemSaveData.h"
#include "engine/event.h"

namespace app {

struct OutfitData;

class OutfitSaveData final : public CollectionItemSaveData {
public:
    // (id, unlocked), both; subscribers read the item again.
    static inline eng::Event<int, bool> OnUnlockedUpdated;
    static inline eng::Event<int, bool> OnOwnedUpdated;

    OutfitSaveData() { Initialize(); }
    explicit OutfitSaveData(int itemId) { construct(itemId); }

    void setUnlocked(bool value) override;
    void setOwned(bool value) override;
    // The outfit's static record; null (with an error) when the manifest lacks it.
    const OutfitData* ManifestData() const;

    // A default outfit of the manifest that is not rare: unlocked, quietly.
    void Validate() override;
};

}  // namespace app
