/*
 * Draws one item cell from values its caller passes in, through widget pointers that registerType
 * binds and that may each be null. The setters run independently, except that SetUpgradeButton and
 * SetEquipButton share the same two buttons, so the later call wins. An unlock goes from
 * AnimateUnlocking to removeLock, reached by the animation's completion or by the countdown in
 * update(), whichever is first. That path shares unlockSecondsLeft_ with onDestroy and the
 * disableInput flag with the whole collection.
 */
#include "app/ui/collection/InventoryButton.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/data/Database.h"
#include "app/data/RecipeData.h"
#include "app/data/TruckData.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/collection/CollectionItemInfo.h"
#include "app/ui/collection/CollectionSelection.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"

namespace app {

namespace {

void cellShow(eng::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// Toggles the component's whole object, not just the component. A plain GameObject pointer still
// picks the overload above, since a non-template match is preferred.
template <class C>
void cellShow(C* component, bool on) {
    if (component) component->gameObject().setActive(on);
}

// The settings screen over the collection takes the input itself.
bool cellSettingsOpen() {
    return pw::Screens::ScreenManager::IsScreenOpen(
        ScreenAssets::defaultDescriptor(ScreenKey::Settings).ScreenID());
}

}  // namespace

void InventoryButton::SetFrameImage(int tier) {
    if (!levelFrame) return;
    levelFrame->setEnabled(true);
    // A tier other than 2 or 3 falls back to the first frame, so 0 and 1 look the same.
    levelFrame->setSprite(tier == 3   ? tier3FrameSprite
                          : tier == 2 ? tier2FrameSprite
                                      : tier1FrameSprite);
}

void InventoryButton::SetItemImage(const std::string& sprite) {
    // An empty name keeps the sprite already shown.
    if (itemImage && !sprite.empty()) itemImage->setSprite(sprite);
}

void InventoryButton::RemoveFrame() {
    if (levelFrame) levelFrame->setEnabled(false);
}

void InventoryButton::setImageSettings(InventoryItemType type) {
    eng::RectTransform* rect = itemImage ? itemImage->rectTransform() : nullptr;
    // A Kingdom cell keeps the rect it got from the template.
    if (!rect || type == InventoryItemType::Kingdom) return;
    float inset = 10;
    if (type == InventoryItemType::Foodmoji) inset = 15;
    if (type == InventoryItemType::Outfit) {
        inset = -20;
        if (buyButtonIconImage && !diamondImage.empty())
            buyButtonIconImage->setSprite(diamondImage);
    }
    // With the anchors on the parent's corners, the size delta is relative to the parent's size.
    // An inset of 10 gives -20 on each axis, 15 gives -30, and the outfit's -20 gives +40, so the
    // outfit icon is larger than its parent.
    rect->setAnchors({0, 0}, {1, 1});
    rect->setAnchoredPosition({0, 0});
    rect->setSizeDelta({-2 * inset, -2 * inset});
}

void InventoryButton::SetItemLocked() {
    // Only the locked state dims the icon; an unlocked but unowned item shows the lock at full
    // colour. AnimateUnlocking restores the alpha to 1.
    if (itemImage) itemImage->setColor({1, 1, 1, kLockedAlpha});
    cellShow(lockImage, true);
    cellShow(lockAnimation, true);
}

void InventoryButton::SetItemNotOwned() {
    cellShow(lockImage, true);
    cellShow(lockAnimation, true);
}

void InventoryButton::HideLockIcon() {
    if (!lockImage) return;
    cellShow(lockImage, false);
    cellShow(lockAnimation, false);
}

void InventoryButton::SetItemNewlyUnlocked() {
    cellShow(notificationIcon, true);
}

void InventoryButton::RemoveNewlyUnlockedIcon() {
    cellShow(notificationIcon, false);
}

void InventoryButton::SetUpgradeButton(InventoryItemType type, bool owned, int level,
                                       bool unlocked) {
    // Both buttons are hidden first, so each early return below leaves a cell without a leftover
    // button from its previous state.
    cellShow(upgradeButton, false);
    cellShow(buyButton, false);
    if (!unlocked) return;
    const InventoryItem item{type, ItemID};
    if (!owned) {
        if (buyButtonAmountText)
            buyButtonAmountText->setText(std::to_string(CollectionItemInfo::BaseCost(item)));
        cellShow(buyButton, true);
        return;
    }
    const int maximum = CollectionItemInfo::MaxLevel(type);
    // A maximum of 0 means the type has no levels, so an owned item gets no button.
    if (maximum == 0) return;
    if (upgradeButtonText) upgradeButtonText->setText(I18n::GetString("invbtn_upgrade"));
    cellShow(upgradeButton, true);
    // The button stays visible at the top level but can't be pressed. With a maximum of 5, level 4
    // is still pressable, while level 5 is disabled and its text is replaced by the maxed one.
    if (upgradeButton) upgradeButton->setInteractable(level < maximum);
    if (level >= maximum && upgradeButtonText)
        upgradeButtonText->setText(I18n::GetString("invbtn_maxed"));
}

void InventoryButton::SetEquipButton(bool owned, bool unlocked, bool worn, int price) {
    cellShow(upgradeButton, false);
    cellShow(buyButton, false);
    if (!unlocked) return;
    if (owned) {
        // An owned emote has nothing to put on or take off here, so both buttons stay hidden.
        if (ItemType == InventoryItemType::Foodmoji) return;
        cellShow(upgradeButton, true);
        // The upgrade button doubles as the equip button, with its sprite and text swapped to
        // match whether the item is worn.
        if (upgradeButton) {
            upgradeButton->setInteractable(true);
            if (auto* look = upgradeButton->gameObject().getComponent<eng::Image>())
                look->setSprite(worn ? unequipButtonSprite : equipButtonSprite);
        }
        if (upgradeButtonText)
            upgradeButtonText->setText(I18n::GetString(worn ? "invbtn_unequip" : "invbtn_equip"));
        return;
    }
    if (buyButtonAmountText) buyButtonAmountText->setText(std::to_string(price));
    cellShow(buyButton, true);
}

void InventoryButton::setBlock(bool on) {
    CollectionSelection::Of(world()).disableInput = on;
}

void InventoryButton::AnimateUnlocking() {
    if (!cellSettingsOpen()) setBlock(true);
    if (itemImage) itemImage->setColor({1, 1, 1, 1});
    cellShow(lockImage, false);
    float length = 0;
    if (lockAnimation) {
        cellShow(lockAnimation, true);
        if (lockAnimation->valid()) {
            const eng::AnimationData* anim =
                lockAnimation->data() ? lockAnimation->data()->findAnimation(kUnlockAnimation)
                                      : nullptr;
            eng::AnimationState& state = lockAnimation->state();
            // Track 0 is emptied first so that the unlock does not follow on from an earlier
            // animation.
            state.clearTrack(0);
            if (eng::TrackEntry* entry =
                    anim ? state.setAnimation(0, kUnlockAnimation, false) : nullptr) {
                length = static_cast<float>(anim->duration);
                subscribe(entry->onComplete, [this](eng::TrackEntry&) { removeLock(); });
            }
        }
    }
    // The countdown is a deadline behind the completion callback: a 1 second animation gives 1.25
    // seconds. It is set even when length is 0, because removeLock then sees a positive value and
    // lifts the block at once.
    unlockSecondsLeft_ = length + kUnlockGraceSeconds;
    if (length <= 0) removeLock();
}

void InventoryButton::update() {
    if (unlockSecondsLeft_ <= 0) return;
    // Unscaled time keeps the deadline running when the game's time scale is slowed or zero.
    unlockSecondsLeft_ -= world().time().unscaledDeltaTime;
    if (unlockSecondsLeft_ <= 0) removeLock();
}

void InventoryButton::removeLock() {
    const bool held = unlockSecondsLeft_ > 0;
    unlockSecondsLeft_ = 0;
    // When update() calls this the countdown has already dropped to zero or below, so held is
    // false and the flag itself has to be tested. Zeroing the countdown above also stops update()
    // from calling again after the animation has completed.
    if (held || CollectionSelection::Of(world()).disableInput) setBlock(false);
    cellShow(lockImage, false);
    cellShow(lockAnimation, false);
}

void InventoryButton::onDestroy() {
    // Only a cell in mid-unlock touches the flag, so destroying an idle cell can't lift a block
    // held by another one.
    if (unlockSecondsLeft_ > 0) {
        unlockSecondsLeft_ = 0;
        if (CollectionSelection* selection = world().service<CollectionSelection>())
            selection->disableInput = false;
    }
}

void InventoryButton::AnimateUpgrading() {
    if (!upgradeEffectAnimation) return;
    cellShow(upgradeEffectAnimation, true);
    if (!upgradeEffectAnimation->valid()) return;
    // Every type other than Recipe uses the truck burst.
    const char* name = ItemType == InventoryItemType::Recipe ? kRecipeUpgrade : kTruckUpgrade;
    const auto& data = upgradeEffectAnimation->data();
    // The animation is looked up by name first, so a rig without it is never asked to play it.
    if (!data || !data->findAnimation(name)) return;
    upgradeEffectAnimation->state().clearTrack(0);
    upgradeEffectAnimation->state().setAnimation(0, name, false);
}

void InventoryButton::HideUpgradeEffect() {
    cellShow(upgradeEffectAnimation, false);
}

void InventoryButton::registerType() {
    // The loader fills in only widgets and sprite names. ItemID and ItemType keep their defaults
    // until the code that creates the cell sets them.
    eng::ComponentRegistry::add<InventoryButton>(
        "InventoryButton",
        [](InventoryButton& c, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "button", c.button);
            bindRef(ctx, f, "itemImage", c.itemImage);
            bindRef(ctx, f, "levelFrame", c.levelFrame);
            bindRef(ctx, f, "lockImage", c.lockImage);
            bindRef(ctx, f, "lockAnimation", c.lockAnimation);
            bindRef(ctx, f, "notificationIcon", c.notificationIcon);
            bindRef(ctx, f, "buyButton", c.buyButton);
            bindRef(ctx, f, "buyButtonAmountText", c.buyButtonAmountText);
            bindRef(ctx, f, "buyButtonIconImage", c.buyButtonIconImage);
            bindRef(ctx, f, "upgradeButton", c.upgradeButton);
            bindRef(ctx, f, "upgradeButtonText", c.upgradeButtonText);
            bindRef(ctx, f, "upgradeEffectAnimation", c.upgradeEffectAnimation);
            c.tier1FrameSprite = eng::jsonString(f, "tier1FrameSprite");
            c.tier2FrameSprite = eng::jsonString(f, "tier2FrameSprite");
            c.tier3FrameSprite = eng::jsonString(f, "tier3FrameSprite");
            c.diamondImage = eng::jsonString(f, "diamondImage");
            c.equipButtonSprite = eng::jsonString(f, "equipButtonSprite");
            c.unequipButtonSprite = eng::jsonString(f, "unequipButtonSprite");
        });
}

}  // namespace app
