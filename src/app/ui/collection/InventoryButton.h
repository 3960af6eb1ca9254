// One cell of the collection's grid: an item's icon in its tier frame, the
// lock, the new-item marker, and either a buy button with the price or an
// upgrade / equip button. The collection screen creates the cells from one
// template of its package and wires their buttons; a cell only draws.
//
// Its unlock animation blocks the collection's input while the lock flies
// off. The block ends when the animation completes, and at the latest a
// moment after its length (or at once without the rig), so a missing or
// stuck animation never leaves the collection unclosable; a cell destroyed
// mid-animation lifts its block too.
#pragma once

#include <string>

#include "app/data/InventoryItem.h"
#include "engine/component.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace app {

class InventoryButton : public eng::Component {
public:
    static constexpr float kLockedAlpha = 0.4f;
    static constexpr const char* kUnlockAnimation = "collection_item_unlocked";
    static constexpr const char* kRecipeUpgrade = "recipe_upgrade";
    static constexpr const char* kTruckUpgrade = "truck_upgrade";
    // Longest the block may outlast the animation's own length.
    static constexpr float kUnlockGraceSeconds = 0.25f;

    int ItemID = 0;
    InventoryItemType ItemType = InventoryItemType::Recipe;

    eng::Button* button = nullptr;
    eng::Image* itemImage = nullptr;
    eng::Image* levelFrame = nullptr;
    eng::GameObject* lockImage = nullptr;
    eng::SkeletonAnimation* lockAnimation = nullptr;
    eng::GameObject* notificationIcon = nullptr;
    eng::Button* buyButton = nullptr;
    eng::Label* buyButtonAmountText = nullptr;
    eng::Image* buyButtonIconImage = nullptr;
    eng::Button* upgradeButton = nullptr;
    eng::Label* upgradeButtonText = nullptr;
    eng::SkeletonAnimation* upgradeEffectAnimation = nullptr;
    std::string tier1FrameSprite, tier2FrameSprite, tier3FrameSprite;
    std::string diamondImage;
    std::string equipButtonSprite, unequipButtonSprite;

    void SetFrameImage(int tier);
    void SetItemImage(const std::string& sprite);
    void RemoveFrame();
    void setImageSettings(InventoryItemType type);
    void SetItemLocked();
    void SetItemNotOwned();
    void HideLockIcon();
    void SetItemNewlyUnlocked();
    void RemoveNewlyUnlockedIcon();
    // Truck and recipe cells: buy (not owned), upgrade or maxed (owned).
    void SetUpgradeButton(InventoryItemType type, bool owned, int level, bool unlocked);
    // Outfit and emote cells: buy, or equip / unequip (outfits only).
    void SetEquipButton(bool owned, bool unlocked, bool worn, int price);
    void AnimateUnlocking();
    void AnimateUpgrading();
    void HideUpgradeEffect();

    // The unlock block is held by this cell.
    bool unlocking() const { return unlockSecondsLeft_ > 0; }

    void update() override;
    void onDestroy() override;

    static void registerType();

private:
    void removeLock();
    void setBlock(bool on);

    float unlockSecondsLeft_ = 0;
};

}  // namespace app
