// The tier comparison screen (UPGRADE_COMPARISON_OPEN / _CLOSE): an owned
// recipe's next level or a truck's next tier, the item now and after side
// by side, with the price and one buy button. Every recipe level-up and
// every truck evolution is bought here; the detail screen hands them over.
//
// Paid with coins it completes at once and closes half a second later;
// coins short, the diamond prompt sells the rest and its purchase action
// completes the step here (closing at once) - only an action for coins:
// another purchase's action must not raise a level. The step is taken at
// most once per opening.
#pragma once

#include <array>
#include <string>

#include "app/data/InventoryItem.h"
#include "app/ui/collection/CollectionTrayScreen.h"

namespace eng {
class GameObject;
class Image;
class Label;
class ParticleSystem;
}  // namespace eng

namespace app {

class ScreenUpgradeComparison : public CollectionTrayScreen {
public:
    static constexpr float kCloseDelay = 0.5f;

    struct Column {
        eng::Image* itemImage = nullptr;
        eng::Image* itemImageFrame = nullptr;
        eng::Label* itemDescriptionText = nullptr;
        eng::GameObject* recipeCostText = nullptr;
        std::array<eng::Image*, 3> recipeCostImages{};
        eng::GameObject* truckRecipeSlotsText = nullptr;
        eng::Label* truckRecipeSlotsNumText = nullptr;
        eng::GameObject* truckRewardText = nullptr;
        eng::Label* truckRewardNumText = nullptr;
    };

    eng::Image* clickWall = nullptr;
    Column before, after;
    eng::Label* upgradeCoinNumText = nullptr;
    eng::ParticleSystem* coinsParticleSystem = nullptr;  // at the touch point when bought
    std::string tier1FrameSprite, tier2FrameSprite, tier3FrameSprite;
    std::string fpoRecipeSprite, fpoTruckSprite;
    std::string tileBaconSprite, tileBreadSprite, tileCandySprite, tileCheeseSprite,
        tileLettuceSprite;

    void awake() override;
    void start() override;
    void update() override;

    void OnBuyClick();
    void purchaseAction();
    void RefreshScreen();
    int GetCostOfSelectedItem() const;
    InventoryItem selectedItem() const;
    bool bought() const { return bought_; }

    static void registerType();

protected:
    eng::Event<>& backClicked(CollectionSelection& selection) const override;
    FLOW closeFlow() const override;

private:
    const std::string& frameOf(int tier) const;
    void drawColumn(Column& column, int tier, bool unlocked, bool afterStep);
    void setRecipeUseCost(Column& column);

    bool bought_ = false;
    float closeIn_ = 0;
};

}  // namespace app
