// One item of the collection named by its kind and id: what a prompt is
// told to offer, deliver or equip.
#pragma once

#include <cstdint>

namespace app {

enum class InventoryItemType : std::int32_t {
    Recipe = 0,
    Truck = 1,
    Outfit = 2,
    Kingdom = 3,
    Foodmoji = 4,
};

struct InventoryItem {
    InventoryItemType type = InventoryItemType::Recipe;
    int id = 0;
};

}  // namespace app
