// The opponent's kit on the end-of-match screen: their truck, first recipe
// and outfit as buttons. A tap on something the player already has (a
// recipe unlocked, a truck or outfit owned) opens the item-unlocked prompt;
// anything else opens the quick-buy popup with its end-of-match price.
// The end screen hands over the opponent's profile when it starts; the
// truck and outfit wait until the first-match rewards are past.
#pragma once

#include "app/data/InventoryItem.h"
#include "app/data/online/AccountData.h"
#include "engine/component.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace app {

class OpponentItems : public eng::Component {
public:
    eng::GameObject* truckButton = nullptr;
    eng::GameObject* recipeButton = nullptr;
    eng::GameObject* outfitButton = nullptr;
    eng::Image* truckIcon = nullptr;
    eng::Image* recipeIcon = nullptr;
    eng::Image* outfitIcon = nullptr;

    // Shows what the opponent brought; `offerTruckAndOutfit` false leaves
    // only the recipe (kingdom 0 before its first reward checkpoint).
    void Show(const AccountData& opponent, bool offerTruckAndOutfit);
    void OnClickBuyTruck();
    void OnClickBuyRecipe(int slot);
    void OnClickBuyOutfit();

    // The prompt for one item: already had, or for sale.
    static void Offer(InventoryItem item, bool alreadyHave);

    static void registerType();

private:
    AccountData opponent_;
    bool shown_ = false;
};

}  // namespace app
