// An emote of the inventory. The default emotes are unlocked and owned by
// every player.
#pragma once

#include "app/data/save/CollectionItemSaveData.h"
#include "engine/event.h"

namespace app {

struct FoodmojiData;

class FoodmojiSaveData final : public CollectionItemSaveData {
public:
    // (id, unlocked); the owned event passes the unlocked flag too: its
    // subscribers read the item again.
    static inline eng::Event<int, bool> OnUnlockedUpdated;
    static inline eng::Event<int, bool> OnOwnedUpdated;

    FoodmojiSaveData() { Initialize(); }
    explicit FoodmojiSaveData(int itemId) { construct(itemId); }

    void setUnlocked(bool value) override;
    void setOwned(bool value) override;
    // The emote's static record; null (with an error) when the manifest lacks it.
    const FoodmojiData* ManifestData() const;

    // Default emotes of the manifest: unlocked and owned, quietly.
    void Validate() override;
};

}  // namespace app
