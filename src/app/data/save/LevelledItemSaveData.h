// What the recipe and truck records share: their kind's unlocked, owned and
// level events, and the upgrade level (1 to the kind's remote maximum) with
// the analytics and attribution events of an unlock and an upgrade. The kind
// (Item) gives its own rules: maxLevel(), playUpgrade(level), eventKind(),
// ManifestData() and CalculateTier(level).
#pragma once

#include "app/data/save/CollectionItemSaveData.h"
#include "engine/event.h"

namespace app {

namespace collection {
struct ItemKind;
}

template <class Item>
class LevelledItemSaveData : public CollectionItemSaveData {
public:
    static inline eng::Event<int, bool> OnUnlockedUpdated;  // (id, unlocked)
    static inline eng::Event<int, bool> OnOwnedUpdated;     // (id, unlocked)
    static inline eng::Event<int, int> OnLevelUpdated;      // (id, level)

    // A first unlock also logs the unlock events; the event is raised always.
    void setUnlocked(bool value) override;
    void setOwned(bool value) override;

    int Level() const { return level; }
    // Outside 1..the kind's maximum: ignored. Otherwise stores (also the same
    // level again), plays the kind's upgrade sound, logs, raises OnLevelUpdated.
    void setLevel(int value);
    int Tier() const { return Item::CalculateTier(level); }

    void Initialize() override {
        CollectionItemSaveData::Initialize();
        level = 1;
    }

protected:
    LevelledItemSaveData() = default;

    int level = 1;
};

}  // namespace app
