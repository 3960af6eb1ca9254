/*
 * Shows a truck or recipe as it is now beside the same item one tier higher, and sells that step
 * for coins. The item is read from the shared selection on each use, so drawing, pricing and
 * buying follow the same choice. A buy pays first, then purchaseAction raises the item and closes
 * the screen, at once after a diamond prompt or after a short delay otherwise. The bought_ flag
 * joins both ways of paying and lets one opened screen complete a single purchase. Save events for
 * the shown item redraw both columns.
 */
#include "app/ui/collection/ScreenUpgradeComparison.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/RecipeData.h"
#include "app/data/TileType.h"
#include "app/data/TruckData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/collection/CollectionItemInfo.h"
#include "app/ui/collection/CollectionPurchase.h"
#include "app/ui/collection/CollectionSelection.h"
#include "app/ui/collection/CollectionSound.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "app/ui/widgets/TouchBurst.h"
#include "engine/assets/template_fields.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// The plain overload is chosen over the template below for game objects, which are switched
// directly. In both, a reference the template left unset is skipped.
void compareShow(eng::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// For components such as images and labels, visibility belongs to the game object that carries
// them.
template <class C>
void compareShow(C* component, bool on) {
    if (component) component->gameObject().setActive(on);
}

// Idle coins depend on the level and the player's kingdom; without player data kingdom 0 is used.
int compareIdleCoins(int level) {
    const Save::PlayerData* player = Database::PlayerData();
    return TruckSaveData::IdlePayout(level, player ? player->KingdomID() : 0);
}

}  // namespace

InventoryItem ScreenUpgradeComparison::selectedItem() const {
    return CollectionSelection::Of(world()).comparisonItem;
}

// Listens for the coin payment of a prompt and for changes to the item on show.
void ScreenUpgradeComparison::awake() {
    pw::Screen::awake();
    subscribe(ConstantsEvent::eventPurchaseAction, [this] {
        if (PurchaseHandOver::Read().kind == CURRENCY_TYPE::COIN) purchaseAction();
    });
    // Makes one handler per item kind. Kind and id must both match, since truck 3 and recipe 3
    // share a number. The second parameter is auto because level events carry an int and ownership
    // events a bool.
    const auto redraw = [this](InventoryItemType kind) {
        return [this, kind](int id, auto) {
            const InventoryItem item = selectedItem();
            if (item.type == kind && item.id == id) RefreshScreen();
        };
    };
    subscribe(TruckSaveData::OnLevelUpdated, redraw(InventoryItemType::Truck));
    subscribe(RecipeSaveData::OnLevelUpdated, redraw(InventoryItemType::Recipe));
    subscribe(TruckSaveData::OnOwnedUpdated, redraw(InventoryItemType::Truck));
    subscribe(RecipeSaveData::OnOwnedUpdated, redraw(InventoryItemType::Recipe));
    subscribe(OutfitSaveData::OnOwnedUpdated, redraw(InventoryItemType::Outfit));
    subscribe(FoodmojiSaveData::OnOwnedUpdated, redraw(InventoryItemType::Foodmoji));
}

// Without a transition service the tray is simply not animated; the contents are drawn either way.
void ScreenUpgradeComparison::start() {
    pw::Screen::start();
    if (auto* transitions = world().service<TransitionManager>())
        transitions->TransitionScreenIntoViewFromDirection(trayGO, TransitionDir::Down, nullptr,
                                                           true);
    RefreshScreen();
}

int ScreenUpgradeComparison::GetCostOfSelectedItem() const {
    return CollectionItemInfo::CostOnDetail(selectedItem());
}

// Clamps from above and falls back below: tier 4, which the after column asks for when the item is
// at tier 3, gives the tier 3 frame, and 1 or less gives the tier 1 frame.
const std::string& ScreenUpgradeComparison::frameOf(int tier) const {
    const int t = std::min(tier, 3);
    return t == 2 ? tier2FrameSprite : t == 3 ? tier3FrameSprite : tier1FrameSprite;
}

// Shows one food icon for each tile the recipe uses and hides the rest. An unknown recipe counts
// as having no tiles, so no icon stays visible. Tiles beyond the number of icon slots are not
// drawn.
void ScreenUpgradeComparison::setRecipeUseCost(Column& column) {
    const RecipeData* recipe = Database::Recipes().get(selectedItem().id);
    const std::vector<TileType> none;
    const std::vector<TileType>& tiles = recipe ? recipe->TileTypes() : none;
    for (std::size_t i = 0; i < column.recipeCostImages.size(); ++i) {
        eng::Image* icon = column.recipeCostImages[i];
        if (!icon) continue;
        icon->gameObject().setActive(i < tiles.size());
        if (i >= tiles.size()) continue;
        const TileType tile = tiles[i];
        // Any tile other than the four named ones gets the candy picture.
        icon->setSprite(tile == TileType::TileDairy   ? tileCheeseSprite
                        : tile == TileType::TileMeat  ? tileBaconSprite
                        : tile == TileType::TileGrain ? tileBreadSprite
                        : tile == TileType::TileVeg   ? tileLettuceSprite
                                                      : tileCandySprite);
        // Centred in the column, one to three foods.
        const float spacing = 150;
        // Offsets are taken from the middle of the row: three tiles give -150, 0 and 150, two give
        // -75 and 75, one gives 0. The casts come before the subtraction because the unsigned
        // sizes would wrap below zero.
        const float x =
            (static_cast<float>(i) - (static_cast<float>(tiles.size()) - 1) / 2) * spacing;
        if (eng::RectTransform* rect = icon->rectTransform()) rect->setAnchoredPosition({x, 0});
    }
}

// Fills one side of the comparison. The tier picks picture, frame and text, while afterStep
// affects just the coin reward, which goes by level and not by tier.
void ScreenUpgradeComparison::drawColumn(Column& column, int tier, bool unlocked, bool afterStep) {
    const InventoryItem item = selectedItem();
    const CollectionItemInfo info = CollectionItemInfo::Of(item);
    // All optional parts are hidden first and switched on again per kind, so a redraw leaves
    // nothing behind from an earlier state. A locked item keeps them hidden and shows its unlock
    // text.
    compareShow(column.recipeCostText, false);
    for (eng::Image* icon : column.recipeCostImages)
        compareShow(icon, false);
    compareShow(column.truckRecipeSlotsText, false);
    compareShow(column.truckRecipeSlotsNumText, false);
    compareShow(column.truckRewardText, false);
    compareShow(column.truckRewardNumText, false);
    std::string picture;
    std::string description;
    if (item.type == InventoryItemType::Truck) {
        const TruckData* t = Database::Trucks().get(item.id);
        if (!t) return;
        description = unlocked ? t->Description() : t->UnlockDescription();
        picture = t->GetSprite(tier);
        // An item without a picture for this tier gets the general one for its kind.
        if (picture.empty()) picture = fpoTruckSprite;
        if (unlocked) {
            compareShow(column.truckRecipeSlotsText, true);
            compareShow(column.truckRecipeSlotsNumText, true);
            compareShow(column.truckRewardText, true);
            compareShow(column.truckRewardNumText, true);
            // The number of recipe slots shown equals the tier, so a tier 2 truck reads 2 before
            // and 3 after.
            if (column.truckRecipeSlotsNumText)
                column.truckRecipeSlotsNumText->setText(std::to_string(tier));
            // For a truck at level 5 the before column shows the payout of level 5 and the after
            // column that of level 6.
            if (column.truckRewardNumText)
                column.truckRewardNumText->setText(
                    std::to_string(compareIdleCoins(info.level + (afterStep ? 1 : 0))));
        }
    } else if (item.type == InventoryItemType::Recipe) {
        const RecipeData* r = Database::Recipes().get(item.id);
        if (!r) return;
        description = unlocked ? r->GetDescription(tier) : r->UnlockDescription();
        picture = r->GetSprite(tier);
        if (picture.empty()) picture = fpoRecipeSprite;
        if (unlocked) {
            compareShow(column.recipeCostText, true);
            setRecipeUseCost(column);
        }
    } else {
        // Outfits and emotes have no tiers to compare, so the description, picture and frame stay
        // as they were.
        return;
    }
    if (column.itemDescriptionText) column.itemDescriptionText->setText(description);
    if (column.itemImage) column.itemImage->setSprite(picture);
    if (column.itemImageFrame) column.itemImageFrame->setSprite(frameOf(tier));
}

// Draws the price, then both columns from a single reading of the item, so they cannot disagree
// about its tier. An item at tier 1 is drawn as tier 1 and tier 2.
void ScreenUpgradeComparison::RefreshScreen() {
    if (upgradeCoinNumText) upgradeCoinNumText->setText(std::to_string(GetCostOfSelectedItem()));
    const CollectionItemInfo info = CollectionItemInfo::Of(selectedItem());
    if (!info.found) return;
    drawColumn(before, info.tier, info.unlocked, false);
    drawColumn(after, info.tier + 1, info.unlocked, true);
}

void ScreenUpgradeComparison::OnBuyClick() {
    // The screen stays up for a moment after a buy, and this stops a second tap in that time from
    // paying again. An attempt that was not paid leaves bought_ false, so the player can try
    // again.
    if (bought_ || closing()) return;
    Save::PlayerData* player = Database::PlayerData();
    if (!player || !CollectionItemInfo::Of(selectedItem()).found) return;
    if (!PayCollectionCoins(this, *player, GetCostOfSelectedItem())) return;
    purchaseAction();
    if (Database* database = world().service<Database>()) database->Save(false);
}

// Completes the paid step, whether it comes from OnBuyClick or from the purchase event.
void ScreenUpgradeComparison::purchaseAction() {
    if (bought_) return;
    const InventoryItem item = selectedItem();
    CollectionItemSaveData* save = CollectionItemInfo::SaveOf(item);
    if (!save) return;
    // Set after the record is known to exist and before the step, so a missing record does not use
    // up the purchase and a second action finds it already done.
    bought_ = true;
    PlayCollectionSound(world(), "sfxUIBuy");
    switch (item.type) {
        case InventoryItemType::Recipe:
            StepRecipePurchase(world(), *static_cast<RecipeSaveData*>(save));
            break;
        case InventoryItemType::Truck:
            // The truck's default recipe is handed out just when the step reports true.
            if (StepTruckPurchase(world(), *static_cast<TruckSaveData*>(save)))
                OwnTruckDefaultRecipe(item.id, false);
            break;
        case InventoryItemType::Outfit:
            StepOutfitPurchase(world(), *save);
            break;
        case InventoryItemType::Foodmoji:
            if (!save->Owned()) save->setOwned(true);
            break;
        default:
            break;
    }
    const bool fromPrompt = pw::Screens::ScreenManager::IsScreenOpen(
        ScreenAssets::defaultDescriptor(ScreenKey::PromptPurchaseWithDiamonds).ScreenID());
    // After a prompt the screen closes right away. A direct buy shows the coin burst first and
    // leaves the closing to update.
    if (fromPrompt) {
        ConstantsEvent::dispatchFlow(FLOW::UPGRADE_COMPARISON_CLOSE);
    } else {
        PlayAtTouchPoint(coinsParticleSystem);
        closeIn_ = kCloseDelay;
    }
}

// Counts down the delayed close. Zero or less means none is pending, so the flow goes out once:
// with 0.02 s left and frames of 0.016 s, the second frame reaches -0.012 and dispatches, and
// later frames return at the top.
void ScreenUpgradeComparison::update() {
    if (closeIn_ <= 0) return;
    closeIn_ -= world().time().deltaTime;
    if (closeIn_ <= 0) ConstantsEvent::dispatchFlow(FLOW::UPGRADE_COMPARISON_CLOSE);
}

// The collection screen subscribes to this same event to learn that the player went back.
eng::Event<>& ScreenUpgradeComparison::backClicked(CollectionSelection& selection) const {
    return selection.ComparisonBackClicked;
}

// The same flow that purchaseAction and update dispatch themselves; a change here has to be made
// there too.
FLOW ScreenUpgradeComparison::closeFlow() const {
    return FLOW::UPGRADE_COMPARISON_CLOSE;
}

void ScreenUpgradeComparison::registerType() {
    pw::ScreenTypes::add<ScreenUpgradeComparison>(
        "ScreenUpgradeComparison",
        [](ScreenUpgradeComparison& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "upgradeCoinNumText", s.upgradeCoinNumText);
            bindRef(ctx, f, "coinsParticleSystem", s.coinsParticleSystem);
            // Both columns share one set of field names told apart by a suffix, such as
            // itemImageBefore and itemImageAfter. For the food icons the index follows the suffix,
            // as in recipeCostImagesBefore0.
            const auto column = [&](Column& c, const std::string& side) {
                bindRef(ctx, f, "itemImage" + side, c.itemImage);
                bindRef(ctx, f, "itemImageFrame" + side, c.itemImageFrame);
                bindRef(ctx, f, "itemDescriptionText" + side, c.itemDescriptionText);
                bindRef(ctx, f, "recipeCostText" + side, c.recipeCostText);
                for (std::size_t i = 0; i < c.recipeCostImages.size(); ++i)
                    bindRef(ctx, f, "recipeCostImages" + side + std::to_string(i),
                            c.recipeCostImages[i]);
                bindRef(ctx, f, "truckRecipeSlotsText" + side, c.truckRecipeSlotsText);
                bindRef(ctx, f, "truckRecipeSlotsNumText" + side, c.truckRecipeSlotsNumText);
                bindRef(ctx, f, "truckRewardText" + side, c.truckRewardText);
                bindRef(ctx, f, "truckRewardNumText" + side, c.truckRewardNumText);
            };
            column(s.before, "Before");
            column(s.after, "After");
            // The member's current value is passed as the fallback, so a key the template leaves
            // out keeps the default name.
            const auto text = [&f](const char* key, std::string& slot) {
                slot = eng::jsonString(f, key, slot);
            };
            text("tier1FrameSprite", s.tier1FrameSprite);
            text("tier2FrameSprite", s.tier2FrameSprite);
            text("tier3FrameSprite", s.tier3FrameSprite);
            text("fpoRecipeSprite", s.fpoRecipeSprite);
            text("fpoTruckSprite", s.fpoTruckSprite);
            text("tileBaconSprite", s.tileBaconSprite);
            text("tileBreadSprite", s.tileBreadSprite);
            text("tileCandySprite", s.tileCandySprite);
            text("tileCheeseSprite", s.tileCheeseSprite);
            text("tileLettuceSprite", s.tileLettuceSprite);
            ScreenUpgradeComparison* self = &s;
            wireClick(ctx, f, "buyButton", [self] { self->OnBuyClick(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
