/*
 * Draws the detail view of one collection item and keeps it in step with the save data.
 * RefreshScreen is the centre: it resets the price, the buttons and the parts that belong to one
 * type, lets the branch for the item's type fill them in, then writes the price and the equip
 * button. The item is read again from the world's CollectionSelection on each use and is not
 * cached. Once start has given the rigs to the animations, the save event handlers call
 * RefreshScreen again, and for trucks updateExpBar too, since the refresh does not draw the
 * experience bar.
 */
#include "app/ui/collection/ScreenUpgradeSecondary.h"

#include <cmath>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TileType.h"
#include "app/data/TruckData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/ScreenRigs.h"
#include "app/ui/collection/CollectionItemInfo.h"
#include "app/ui/collection/CollectionSelection.h"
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

// Bound parts start out null, so these helpers turn a null part into a no-op and the callers need
// no check of their own.
void detailShow(eng::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

template <class C>
void detailShow(C* component, bool on) {
    if (component) component->gameObject().setActive(on);
}

void detailText(eng::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

// Coins of one idle run of a truck at `level` in the current kingdom.
int detailIdleCoins(int level) {
    // Without player data the payout is worked out for kingdom 0, so the caller still gets a
    // number to show.
    const Save::PlayerData* player = Database::PlayerData();
    return TruckSaveData::IdlePayout(level, player ? player->KingdomID() : 0);
}

}  // namespace

InventoryItem ScreenUpgradeSecondary::selectedItem() const {
    return CollectionSelection::Of(world()).detailItem;
}

// purchaseAction takes null as nothing to buy and casts any other result by item type, so the
// record has to match the type of the selected item.
CollectionItemSaveData* ScreenUpgradeSecondary::SelectedItemSaveData() const {
    return CollectionItemInfo::SaveOf(selectedItem());
}

// The order is rigs, then hiding, then RefreshScreen: the refresh may show either lock again,
// which needs its skeleton data in place and would be undone by a later hide.
void ScreenUpgradeSecondary::start() {
    pw::Screen::start();
    if (auto* transitions = world().service<TransitionManager>())
        transitions->TransitionScreenIntoViewFromDirection(trayGO, TransitionDir::Down, nullptr,
                                                           true);
    if (!lockRig.empty()) lockRig_ = ScreenPackageRig(world(), ID(), lockRig);
    if (!burstRig.empty()) burstRig_ = ScreenPackageRig(world(), ID(), burstRig);
    if (lockRig_) {
        if (lockAnimation) lockAnimation->setSkeletonData(lockRig_);
        if (lockOnItemAnimation) lockOnItemAnimation->setSkeletonData(lockRig_);
    }
    if (burstRig_ && upgradeEffectAnimation) upgradeEffectAnimation->setSkeletonData(burstRig_);
    detailShow(lockAnimation, false);
    detailShow(lockOnItemAnimation, false);
    detailShow(upgradeEffectAnimation, false);
    RefreshScreen();
    if (selectedItem().type == InventoryItemType::Truck)
        updateExpBar();
    else
        detailShow(expCont, false);
}

void ScreenUpgradeSecondary::SetFrameImage(int tier) {
    if (itemImageFrame) itemImageFrame->setSprite(GetFrameSpriteByTier(tier));
}

// Tiers above 3 share the tier 3 frame and anything below 2 gets the tier 1 frame: tier 5 becomes
// 3, while tier 0 stays 0 and falls through to tier1FrameSprite. The result refers to a member
// string, so it must not outlive the screen.
const std::string& ScreenUpgradeSecondary::GetFrameSpriteByTier(int tier) const {
    const int t = std::min(tier, 3);
    return t == 2 ? tier2FrameSprite : t == 3 ? tier3FrameSprite : tier1FrameSprite;
}

void ScreenUpgradeSecondary::setRecipeIcons(int recipeId) {
    const RecipeData* recipe = Database::Recipes().get(recipeId);
    const std::vector<TileType> none;
    const std::vector<TileType>& tiles = recipe ? recipe->TileTypes() : none;
    // The row is centred on x = 335 with a step of 150: two icons stand at 260 and 410, three at
    // 185, 335 and 485. With no tiles kThree is picked but never read, because each icon is hidden
    // before its position would be set.
    static constexpr float kOne[] = {335};
    static constexpr float kTwo[] = {260, 410};
    static constexpr float kThree[] = {185, 335, 485};
    const float* xs = tiles.size() == 1 ? kOne : tiles.size() == 2 ? kTwo : kThree;
    for (std::size_t i = 0; i < recipeCostImages.size(); ++i) {
        eng::Image* icon = recipeCostImages[i];
        if (!icon) continue;
        const bool shown = i < tiles.size();
        icon->gameObject().setActive(shown);
        if (!shown) continue;
        switch (tiles[i]) {
            case TileType::TileDairy:
                icon->setSprite(tileCheeseSprite);
                break;
            case TileType::TileMeat:
                icon->setSprite(tileBaconSprite);
                break;
            case TileType::TileGrain:
                icon->setSprite(tileBreadSprite);
                break;
            case TileType::TileVeg:
                icon->setSprite(tileLettuceSprite);
                break;
            default:
                icon->setSprite(tileCandySprite);
                break;
        }
        // The tables stop at three entries. A recipe with more tiles shows its first three types
        // and leaves the icons where they already stand.
        if (tiles.size() <= 3)
            if (eng::RectTransform* rect = icon->rectTransform())
                rect->setAnchoredPosition({xs[i], -36});
    }
}

// Can be called again at any time: the block before the switch undoes what an earlier state left
// behind. An id without a data record leaves its branch early, so name, text and picture stay as
// they were while the price and equip button are still updated. lockOnItemAnimation is not reset
// here, which lets an unlock animation run on through a redraw.
void ScreenUpgradeSecondary::RefreshScreen() {
    const InventoryItem item = selectedItem();
    const CollectionItemInfo info = CollectionItemInfo::Of(item);
    if (eng::RectTransform* rect = itemImage ? itemImage->rectTransform() : nullptr)
        rect->setSizeDelta({imageSizeX, imageSizeY});
    detailShow(itemMaxed, false);
    detailShow(lockAnimation, false);
    detailShow(itemCostIcon, true);
    detailShow(itemCostText, true);
    detailShow(buyButton, true);
    detailShow(foodmojiContainer, false);
    detailShow(recipeCostText, false);
    for (eng::Image* icon : recipeCostImages)
        detailShow(icon, false);
    detailShow(truckRecipeSlotsText, false);
    detailShow(truckRecipeSlotsNumText, false);
    detailShow(truckRewardText, false);
    detailShow(truckRewardNumText, false);
    if (buyButtonImage && !buyButtonSprite.empty()) buyButtonImage->setSprite(buyButtonSprite);
    detailText(buyButtonText, I18n::GetString("collection_buy"));
    detailShow(equipButton, item.type != InventoryItemType::Foodmoji);
    std::string picture;
    switch (item.type) {
        case InventoryItemType::Recipe: {
            const RecipeData* r = Database::Recipes().get(item.id);
            if (!r) break;
            if (itemCostIcon) itemCostIcon->setSprite(coinImage);
            detailText(itemNameText, r->Name());
            detailText(itemDescriptionText,
                       info.unlocked ? r->GetDescription(info.tier) : r->UnlockDescription());
            picture = info.sprite.empty() ? fpoRecipeSprite : info.sprite;
            SetFrameImage(info.tier);
            if (info.unlocked) {
                detailShow(recipeCostText, true);
                setRecipeIcons(item.id);
                // Unlocked but not yet bought: the lock stays on the picture until
                // playOnItemUnlock plays it away.
                if (!info.owned) detailShow(lockOnItemAnimation, true);
            }
            // The upgrade look is set first and may be withdrawn right after: an owned recipe at
            // the top level loses the button and reads as maxed, a locked one shows the lock
            // instead.
            if (info.owned) showUpgradeButton();
            if (info.level >= CollectionItemInfo::MaxLevel(item.type) && info.owned)
                disableBuyButton();
            else if (!info.unlocked)
                disableBuyButton();
            break;
        }
        case InventoryItemType::Truck: {
            const TruckData* t = Database::Trucks().get(item.id);
            if (!t) break;
            if (itemCostIcon) itemCostIcon->setSprite(coinImage);
            detailText(itemNameText, t->Name());
            detailText(itemDescriptionText,
                       info.unlocked ? t->Description() : t->UnlockDescription());
            picture = info.sprite.empty() ? fpoTruckSprite : info.sprite;
            SetFrameImage(info.tier);
            if (info.unlocked) {
                detailShow(truckRewardText, true);
                detailShow(truckRewardNumText, true);
                detailText(truckRewardNumText, std::to_string(detailIdleCoins(info.level)));
                detailShow(truckRecipeSlotsText, true);
                detailShow(truckRecipeSlotsNumText, true);
                detailText(truckRecipeSlotsNumText, std::to_string(info.tier));
            }
            if (info.owned) showUpgradeButton();
            const RemoteSettingsData* remote = Database::RemoteSettingsData();
            const int perTier = remote ? remote->TruckLevelsPerTier() : 3;
            if (info.level < CollectionItemInfo::MaxLevel(item.type) && info.unlocked) {
                // The last level of a tier leads to an evolution. With 3 levels per tier, levels 3
                // and 6 leave remainder 0 and read "evolve", while level 4 leaves 1 and keeps
                // "upgrade". BuyClick makes the same test to choose its route, so the two must
                // change together.
                if (info.owned && info.level % perTier == 0)
                    detailText(buyButtonText, I18n::GetString("collection_evolve"));
            } else {
                disableBuyButton();
            }
            break;
        }
        case InventoryItemType::Outfit: {
            const OutfitData* o = Database::Outfits().get(item.id);
            if (!o) break;
            if (itemCostIcon) itemCostIcon->setSprite(diamondImage);
            detailText(itemNameText, o->Name());
            detailText(itemDescriptionText,
                       info.unlocked ? o->Description() : o->UnlockDescription());
            picture = info.sprite.empty() ? fpoOutfitSprite : info.sprite;
            if (eng::RectTransform* rect = itemImage ? itemImage->rectTransform() : nullptr)
                rect->setSizeDelta({imageSizeX, outfitImageSizeY});
            closeSingleSale(info);
            break;
        }
        case InventoryItemType::Foodmoji: {
            const FoodmojiData* f = Database::Foodmojis().get(item.id);
            if (!f) break;
            detailText(itemNameText, f->Name());
            detailText(itemDescriptionText,
                       info.unlocked ? f->Description() : f->UnlockDescription());
            picture = info.sprite.empty() ? fpoFoodmojiSprite : info.sprite;
            detailShow(foodmojiContainer, true);
            // One mood per icon, in order. The loop below indexes this table by the number of
            // icons, so it needs an entry for each slot of foodmojiIcons.
            static constexpr FoodmojiType kMoods[] = {FoodmojiType::Angry, FoodmojiType::Anxious,
                                                      FoodmojiType::Sad, FoodmojiType::Silly};
            for (std::size_t i = 0; i < foodmojiIcons.size(); ++i)
                if (foodmojiIcons[i]) foodmojiIcons[i]->setSprite(f->GetSprite(kMoods[i]));
            closeSingleSale(info);
            break;
        }
        default:
            break;
    }
    if (itemImage && !picture.empty()) itemImage->setSprite(picture);
    UpdateCostText();
    updateEquipButton();
}

// Replaces price and button with one of two signs: the maxed text when the item is unlocked, the
// lock when it is not. It overrides RefreshScreen's defaults, so it has to run after them.
void ScreenUpgradeSecondary::disableBuyButton() {
    detailShow(itemCostIcon, false);
    detailShow(itemCostText, false);
    detailShow(buyButton, false);
    const bool unlocked = CollectionItemInfo::Of(selectedItem()).unlocked;
    detailShow(itemMaxed, unlocked);
    detailShow(lockAnimation, !unlocked);
    if (unlocked)
        if (auto* maxed = itemMaxed ? itemMaxed->getComponent<eng::Label>() : nullptr)
            maxed->setText(I18n::GetString("collection_maxed"));
}

void ScreenUpgradeSecondary::showUpgradeButton() {
    detailText(buyButtonText, I18n::GetString("collection_upgrade"));
    if (buyButtonImage) buyButtonImage->setSprite(upgradeButtonSprite);
}

// An unlocked item that is not owned stays for sale; a locked one gets the lock. For an owned one
// the "purchased" text must come after disableBuyButton, which writes "maxed" into the same label.
void ScreenUpgradeSecondary::closeSingleSale(const CollectionItemInfo& info) {
    if (!info.owned && info.unlocked) return;
    disableBuyButton();
    if (info.owned)
        if (auto* maxed = itemMaxed ? itemMaxed->getComponent<eng::Label>() : nullptr)
            maxed->setText(I18n::GetString("collection_purchased"));
}

void ScreenUpgradeSecondary::UpdateCostText() {
    detailText(itemCostText, std::to_string(GetCostOfSelectedItem()));
}

void ScreenUpgradeSecondary::updateExpBar() {
    const CollectionItemInfo info = CollectionItemInfo::Of(selectedItem());
    detailShow(expCont, info.owned);
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    const int perTier = remote ? remote->TruckLevelsPerTier() : 3;
    // Steps done within the tier, counted from 0: with 3 levels per tier, level 5 gives (5 - 1) %
    // 3 = 1 and a bar filled to 1/3. Level 3 fills it to 2/3 and level 4 starts again at 0, so it
    // does not reach the full width.
    const int progress = (info.level - 1) % perTier;
    if (expFill) expFill->setFillAmount(static_cast<float>(progress) / static_cast<float>(perTier));
    // The top tier has nothing left to progress to, so the bar is hidden again even if the owned
    // check above has just shown it.
    if (info.tier >= 3) {
        detailShow(expCont, false);
    } else {
        if (expTierIconLeft)
            expTierIconLeft->setSprite(info.tier == 2 ? expTier2IconSprite : expTier1IconSprite);
        if (expTierIconRight)
            expTierIconRight->setSprite(info.tier == 2 ? expTier3IconSprite : expTier2IconSprite);
    }
    if (expDividerImage1) expDividerImage1->setColor({1, 1, 1, progress == 2 ? 0.5f : 1});
    if (expDividerImage2) expDividerImage2->setColor({1, 1, 1, 1});
}

// Hears of level changes to any truck or recipe, so it first drops those not on show. Clearing
// track 0 removes a burst that is still playing, so a quick second level-up starts afresh. If the
// rig lacks the named animation, nothing is started.
void ScreenUpgradeSecondary::onLevelUpdated(InventoryItemType kind, int id) {
    const InventoryItem item = selectedItem();
    if (item.type != kind || item.id != id) return;
    RefreshScreen();
    if (kind == InventoryItemType::Truck) updateExpBar();
    if (!upgradeEffectAnimation) return;
    detailShow(upgradeEffectAnimation, true);
    const char* name = kind == InventoryItemType::Recipe ? "recipe_upgrade" : "truck_upgrade";
    if (upgradeEffectAnimation->valid() && upgradeEffectAnimation->data() &&
        upgradeEffectAnimation->data()->findAnimation(name)) {
        upgradeEffectAnimation->state().clearTrack(0);
        upgradeEffectAnimation->state().setAnimation(0, name, false);
    }
}

// progress is true for ownership events. Owning a truck is what makes its experience bar appear,
// while an unlock alone leaves the bar as it was.
void ScreenUpgradeSecondary::onSaveChanged(InventoryItemType kind, int id, bool progress) {
    const InventoryItem item = selectedItem();
    if (item.type != kind || item.id != id) return;
    RefreshScreen();
    if (progress && kind == InventoryItemType::Truck) updateExpBar();
}

eng::Event<>& ScreenUpgradeSecondary::backClicked(CollectionSelection& selection) const {
    return selection.DetailBackClicked;
}

FLOW ScreenUpgradeSecondary::closeFlow() const {
    return FLOW::UPGRADE_SECONDARY_CLOSE;
}

void ScreenUpgradeSecondary::BackClick() {
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_SECONDARY_CLOSE);
}

}  // namespace app
