// The item detail screen (UPGRADE_SECONDARY_OPEN / _CLOSE), over the
// collection: one truck, recipe, outfit or emote with its picture in its
// tier frame, name, description (or how to unlock it), price and what it
// gives (a recipe's charging foods, a truck's recipe slots, coins per idle
// run and progress to its next tier, an emote's four moods). It buys the
// item, levels a truck up within its tier, hands recipe level-ups and truck
// evolutions to the tier comparison screen, and equips: a truck into the
// current kingdom, a recipe into that truck's slots, an outfit on the chef.
//
// It redraws from the save records' events, each heard for its own kind
// only: a recipe and a truck with the same id are different items. A
// payment finished by the diamond prompt completes here only when it was
// for coins; the comparison screen, when open, completes its own.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/data/InventoryItem.h"
#include "app/ui/collection/CollectionTrayScreen.h"

namespace eng {
class Button;
class GameObject;
class ParticleSystem;
class Image;
class Label;
class SkeletonAnimation;
class SkeletonData;
}  // namespace eng

namespace app {

class CollectionItemSaveData;
struct CollectionItemInfo;
class CollectionSelection;

class ScreenUpgradeSecondary : public CollectionTrayScreen {
public:
    eng::Image* clickWall = nullptr;
    eng::Label* itemNameText = nullptr;
    eng::Label* itemDescriptionText = nullptr;
    eng::Button* equipButton = nullptr;
    eng::Label* equipButtonText = nullptr;
    eng::GameObject* equipArrow = nullptr;
    eng::Button* buyButton = nullptr;
    eng::Image* buyButtonImage = nullptr;
    eng::Label* buyButtonText = nullptr;
    eng::GameObject* itemCostContainer = nullptr;
    eng::Label* itemCostText = nullptr;
    eng::Image* itemCostIcon = nullptr;
    eng::GameObject* itemMaxed = nullptr;
    eng::Image* itemImage = nullptr;
    eng::Image* itemImageFrame = nullptr;
    eng::GameObject* expCont = nullptr;
    eng::Image* expFill = nullptr;
    eng::Image* expTierIconLeft = nullptr;
    eng::Image* expTierIconRight = nullptr;
    eng::Image* expDividerImage1 = nullptr;
    eng::Image* expDividerImage2 = nullptr;
    eng::GameObject* recipeCostText = nullptr;
    std::array<eng::Image*, 3> recipeCostImages{};
    eng::GameObject* truckRecipeSlotsText = nullptr;
    eng::Label* truckRecipeSlotsNumText = nullptr;
    eng::GameObject* truckRewardText = nullptr;
    eng::Label* truckRewardNumText = nullptr;
    eng::SkeletonAnimation* lockAnimation = nullptr;
    eng::SkeletonAnimation* lockOnItemAnimation = nullptr;
    eng::SkeletonAnimation* upgradeEffectAnimation = nullptr;
    // Played where the player touched when a purchase completes.
    eng::ParticleSystem* coinsParticleSystem = nullptr;
    eng::ParticleSystem* diamondsParticleSystem = nullptr;
    eng::GameObject* foodmojiContainer = nullptr;
    std::array<eng::Image*, 4> foodmojiIcons{};
    std::string tier1FrameSprite, tier2FrameSprite, tier3FrameSprite;
    std::string fpoRecipeSprite, fpoTruckSprite, fpoOutfitSprite, fpoFoodmojiSprite;
    std::string expTier1IconSprite, expTier2IconSprite, expTier3IconSprite;
    std::string tileBaconSprite, tileBreadSprite, tileCandySprite, tileCheeseSprite,
        tileLettuceSprite;
    std::string coinImage, diamondImage, upgradeButtonSprite, buyButtonSprite;
    std::string lockRig, burstRig;
    float imageSizeX = 175, imageSizeY = 175, outfitImageSizeY = 225;

    void awake() override;
    void start() override;

    void BuyClick();
    void EquipClick();
    void BackClick();
    void purchaseAction();
    int GetCostOfSelectedItem() const;
    bool IsInventoryItemEquipped() const;
    bool isRecipeEquiped() const;
    void RefreshScreen();
    void updateEquipButton();
    void EquipTruck();

    InventoryItem selectedItem() const;
    bool equipEnabled() const;

    static void registerType();

protected:
    eng::Event<>& backClicked(CollectionSelection& selection) const override;
    FLOW closeFlow() const override;

private:
    CollectionItemSaveData* SelectedItemSaveData() const;
    void updateExpBar();
    void UpdateCostText();
    void disableBuyButton();
    // An owned recipe or truck: the buy button reads "upgrade".
    void showUpgradeButton();
    // An outfit or emote, sold once: no buy button when owned (it reads
    // "purchased") or still locked.
    void closeSingleSale(const CollectionItemInfo& info);
    void SetFrameImage(int tier);
    const std::string& GetFrameSpriteByTier(int tier) const;
    void setRecipeIcons(int recipeId);
    void onLevelUpdated(InventoryItemType kind, int id);
    void onSaveChanged(InventoryItemType kind, int id, bool progress);
    void playOnItemUnlock();

    std::shared_ptr<const eng::SkeletonData> lockRig_, burstRig_;
};

}  // namespace app
