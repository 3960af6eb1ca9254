// What the collection's screens hand each other: the item each of its
// three screens acts on, and the block an item's unlock animation puts on
// the collection (the tab it opens on is ScreenUpgradeBase::SelectedType).
// One per run: a service of the world, on an object of the persistent
// scene, so it survives the hub's reloads.
#pragma once

#include "app/data/InventoryItem.h"
#include "engine/component.h"
#include "engine/event.h"

namespace eng {
class World;
}

namespace app {

class CollectionSelection : public eng::Component {
public:
    // The item last tapped, bought or equipped on the collection screen.
    InventoryItem collectionItem;
    // The items the detail and comparison screens show.
    InventoryItem detailItem;
    InventoryItem comparisonItem;
    // While set, the collection ignores taps, tabs, closing and input.
    bool disableInput = false;
    // An outfit was put on or taken off on the collection screen.
    eng::Event<> PlayerOutfitEquip;
    // The detail screen's equip button for an outfit, and the back buttons
    // of the detail and comparison screens: the collection answers them.
    eng::Event<InventoryItemType, int> DetailEquipClicked;
    eng::Event<> DetailBackClicked;
    eng::Event<> ComparisonBackClicked;

    // The world's selection, made on first use.
    static CollectionSelection& Of(eng::World& world);

    void awake() override;
    void onDestroy() override;
};

}  // namespace app
