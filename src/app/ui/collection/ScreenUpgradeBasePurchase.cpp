// The collection screen's buying, equipping and redrawing on save events.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/data/Database.h"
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
#include "app/ui/collection/InventoryButton.h"
#include "app/ui/collection/ScreenUpgradeBase.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "app/ui/widgets/TouchBurst.h"
#include "engine/assets/template_fields.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Asks the screen manager about both screens by id, so the answer follows what is open now and
// does not depend on flagSubMenuOpen_. purchaseAction needs it to decide which screen completes a
// payment.
bool upgradeSubScreenOpen() {
    using pw::Screens::ScreenManager;
    return ScreenManager::IsScreenOpen(
               ScreenAssets::defaultDescriptor(ScreenKey::SecondaryUpgradeScreen).ScreenID()) ||
           ScreenManager::IsScreenOpen(
               ScreenAssets::defaultDescriptor(ScreenKey::UpgradeComparison).ScreenID());
}

}  // namespace

// Connects the screen to the purchase action, the save records and the shared selection. The save
// events bring id and new value, but the handlers pass on just the kind and id and read the item's
// state afresh, so cells are drawn from the save data and not from the event.
void ScreenUpgradeBase::awake() {
    pw::Screen::awake();
    subscribe(ConstantsEvent::eventPurchaseAction, [this] {
        // Only a payment of missing coins completes a buy chosen here.
        if (PurchaseHandOver::Read().kind == CURRENCY_TYPE::COIN) purchaseAction();
    });
    // The flag is ignored because updateTopArea redraws the whole area whether something was put
    // on or taken off.
    subscribe(InventoryItemSaveData::OnEquip, [this](bool) { updateTopArea(); });
    subscribe(TruckSaveData::OnLevelUpdated,
              [this](int id, int) { onLevelChanged(InventoryItemType::Truck, id); });
    subscribe(RecipeSaveData::OnLevelUpdated,
              [this](int id, int) { onLevelChanged(InventoryItemType::Recipe, id); });
    subscribe(TruckSaveData::OnOwnedUpdated,
              [this](int id, bool) { onOwnedChanged(InventoryItemType::Truck, id); });
    subscribe(RecipeSaveData::OnOwnedUpdated,
              [this](int id, bool) { onOwnedChanged(InventoryItemType::Recipe, id); });
    subscribe(OutfitSaveData::OnOwnedUpdated,
              [this](int id, bool) { onOwnedChanged(InventoryItemType::Outfit, id); });
    subscribe(FoodmojiSaveData::OnOwnedUpdated,
              [this](int id, bool) { onOwnedChanged(InventoryItemType::Foodmoji, id); });
    // The detail and comparison screens report back through events on this shared selection, so
    // this screen needs no pointer to either of them.
    CollectionSelection& chosen = selection();
    subscribe(chosen.DetailEquipClicked,
              [this](InventoryItemType type, int id) { HandleEquipClick(type, id); });
    subscribe(chosen.DetailBackClicked, [this] { OnSecondaryScreenClosed(); });
    subscribe(chosen.ComparisonBackClicked, [this] { OnComparisonScreenClosed(); });
}

// Starts a buy from a cell. An owned item costs nothing here and goes to the detail screen
// instead. Otherwise the price is settled first, and purchaseAction then hands over whatever item
// the selection names.
void ScreenUpgradeBase::HandleBuyClick(InventoryItemType type, int id) {
    if (inputBlocked()) return;
    PlayButtonClickSFX();
    const InventoryItem item{type, id};
    const CollectionItemInfo info = CollectionItemInfo::Of(item);
    Save::PlayerData* player = Database::PlayerData();
    if (!info.found || !player) return;
    if (info.owned) {
        // Both selection fields are filled before the flow is dispatched, so that the screen it
        // opens can find its item there.
        selection().collectionItem = item;
        selection().detailItem = item;
        ConstantsEvent::dispatchFlow(FLOW::UPGRADE_SECONDARY_OPEN);
        flagSubMenuOpen_ = true;
        return;
    }
    const int price = CollectionItemInfo::BaseCost(item);
    // Must come before any payment, because purchaseAction takes no argument and reads the item
    // from here. That also holds when a prompt completes the buy later, long after this call has
    // returned.
    selection().collectionItem = item;
    if (type == InventoryItemType::Outfit) {
        // An exact balance is enough: with 50 diamonds and a price of 50 the difference is 0 and
        // the buy goes on, while 49 gives -1 and opens the prompt. Nothing is spent or granted on
        // that path.
        if (player->Diamonds() - price < 0) {
            ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN);
            return;
        }
        PlayAtTouchPoint(diamondsParticleSystem);
        // The second argument names what the diamonds went on, such as outfit_7 for outfit 7.
        player->SpendDiamonds(price, "outfit_" + std::to_string(id));
    } else {
        // False means the coins were not paid now, so nothing may be granted yet. If the prompt is
        // paid later, the handler set up in awake calls purchaseAction.
        if (!PayCollectionCoins(nullptr, *player, price)) return;
        PlayAtTouchPoint(coinsParticleSystem);
    }
    purchaseAction();
    // Saving comes after purchaseAction so that the payment and the item it bought are written
    // together.
    if (Database* database = world().service<Database>()) database->Save(false);
}

// Redraws the buy or equip button of one cell from the current save. Worn is true just for an
// outfit whose id equals the player's OutfitID, so without player data no outfit shows as worn.
void ScreenUpgradeBase::refreshEquipButton(InventoryItemType type, int id) {
    InventoryButton* c = cell(type, id);
    if (!c) return;
    const CollectionItemInfo info = CollectionItemInfo::Of({type, id});
    const Save::PlayerData* player = Database::PlayerData();
    const bool worn = type == InventoryItemType::Outfit && player && player->OutfitID() == id;
    c->SetEquipButton(info.owned, info.unlocked, worn, CollectionItemInfo::BaseCost({type, id}));
}

// Grants the chosen item once it has been paid for; it takes no money itself. HandleBuyClick calls
// it after an immediate payment and the coin purchase event calls it after a prompt. With no save
// record for the item it does nothing.
void ScreenUpgradeBase::purchaseAction() {
    const InventoryItem item = selection().collectionItem;
    CollectionItemSaveData* save = CollectionItemInfo::SaveOf(item);
    if (!save) return;
    const bool owned = save->Owned();
    // The comparison screen listens to the same purchase event. Stepping a truck or recipe here as
    // well would raise it two levels for one payment, so those kinds fall through to the return
    // untouched.
    if (upgradeSubScreenOpen()) {
        // The detail and comparison screens complete trucks and recipes.
        if (item.type == InventoryItemType::Foodmoji) {
            if (!owned) save->setOwned(true);
            refreshEquipButton(item.type, item.id);
        } else if (item.type == InventoryItemType::Outfit) {
            StepOutfitPurchase(world(), *save);
            refreshEquipButton(item.type, item.id);
        }
        return;
    }
    switch (item.type) {
        case InventoryItemType::Recipe:
            // The casts here and below rely on SaveOf returning the record class that belongs to
            // item.type.
            StepRecipePurchase(world(), *static_cast<RecipeSaveData*>(save));
            break;
        case InventoryItemType::Truck:
            StepTruckPurchase(world(), *static_cast<TruckSaveData*>(save));
            OwnTruckDefaultRecipe(item.id, true);
            break;
        case InventoryItemType::Outfit:
            PlayCollectionSound(world(), "sfxUIOutfitUnlock");
            // Ownership is set just when it was missing, so a repeated action does not set it
            // again. The button is redrawn here because onOwnedChanged updates buttons for trucks
            // and recipes alone.
            if (!owned) save->setOwned(true);
            refreshEquipButton(item.type, item.id);
            break;
        case InventoryItemType::Foodmoji:
            if (!owned) save->setOwned(true);
            refreshEquipButton(item.type, item.id);
            break;
        default:
            break;
    }
}

// Brings a cell up to date after its item was gained or lost. The button is set before the unlock
// animation starts, and the animation is skipped when the item is no longer owned.
void ScreenUpgradeBase::onOwnedChanged(InventoryItemType type, int id) {
    InventoryButton* c = cell(type, id);
    if (!c) return;  // no cell for it on this screen (a truck above 100, a hidden emote)
    const CollectionItemInfo info = CollectionItemInfo::Of({type, id});
    if (type == InventoryItemType::Truck || type == InventoryItemType::Recipe)
        c->SetUpgradeButton(type, info.owned, info.level, info.unlocked);
    updateTabIcons();
    if (info.owned) c->AnimateUnlocking();
}

// Redraws the picture as well as the button, since a new level can bring a new tier picture. The
// top area and tab icons are refreshed even when the item has no cell, because they do not depend
// on this one.
void ScreenUpgradeBase::onLevelChanged(InventoryItemType type, int id) {
    if (InventoryButton* c = cell(type, id)) {
        const CollectionItemInfo info = CollectionItemInfo::Of({type, id});
        SetButtonItemImage(*c);
        c->SetUpgradeButton(type, info.owned, info.level, info.unlocked);
        c->AnimateUpgrading();
    }
    updateTopArea();
    updateTabIcons();
}

// Puts an outfit on, or takes it off when it is already worn. For the other kinds it just records
// the selection and saves.
void ScreenUpgradeBase::HandleEquipClick(InventoryItemType type, int id) {
    PlayButtonClickSFX();
    selection().collectionItem = {type, id};
    Save::PlayerData* player = Database::PlayerData();
    if (type == InventoryItemType::Outfit && player) {
        // The worn id is read before it is changed, since both the sound and the new value depend
        // on it.
        const int worn = player->OutfitID();
        PlayCollectionSound(world(), id == worn ? "sfxUIOutfitRemove" : "sfxUIOutfitEquip");
        // An id of -1 stands for no outfit. With outfit 4 worn, a click on 4 stores -1 and a click
        // on 7 stores 7.
        player->setOutfitID(id == worn ? -1 : id);
        // Every outfit cell is redrawn, because changing from 4 to 7 alters two buttons: 4 must
        // stop showing as worn and 7 must start.
        for (auto& [outfit, c] : tabOf(TAB_TYPE::Outfit).cells)
            refreshEquipButton(type, outfit);
        updateTopArea();
        selection().PlayerOutfitEquip.raise();
    }
    if (Database* database = world().service<Database>()) database->Save(false);
}

// A friend of the screen, so that the wiring can reach the private tabOf.
struct ScreenUpgradeBaseWiring {
    // Builds the field names of one tab from its prefix: truck gives truckTab,
    // truckTabActiveImage, truckTabButton, truckScreen, truckNotifyIcon and truckUpgradeIcon. A
    // template must follow this pattern for all four tabs.
    static void bindTab(ScreenUpgradeBase& s, ScreenUpgradeBase::TAB_TYPE t, const std::string& key,
                        const nlohmann::json& f, eng::TemplateContext& ctx) {
        ScreenUpgradeBase::Tab& tab = s.tabOf(t);
        bindRef(ctx, f, key + "Tab", tab.tabImage);
        bindRef(ctx, f, key + "TabActiveImage", tab.activeImage);
        bindRef(ctx, f, key + "TabButton", tab.tabButton);
        bindRef(ctx, f, key + "Screen", tab.strip);
        bindRef(ctx, f, key + "NotifyIcon", tab.notifyIcon);
        bindRef(ctx, f, key + "UpgradeIcon", tab.upgradeIcon);
    }
};

// Registers the cell type along with the screen, then describes how the template's fields fill the
// screen's members and which button calls which method.
void ScreenUpgradeBase::registerType() {
    InventoryButton::registerType();
    pw::ScreenTypes::add<ScreenUpgradeBase>(
        "ScreenUpgradeBase",
        [](ScreenUpgradeBase& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            using T = ScreenUpgradeBase::TAB_TYPE;
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "equippedItemsContainer", s.equippedItemsContainer);
            bindRef(ctx, f, "screenRect", s.screenRect);
            // The slot number is appended to each name, giving recipeFrame0 to recipeFrame2, so
            // the template needs as many sets as kRecipeSlots.
            for (int i = 0; i < kRecipeSlots; ++i) {
                const std::string n = std::to_string(i);
                bindRef(ctx, f, "recipeFrame" + n, s.recipeFrames[i]);
                bindRef(ctx, f, "recipeImage" + n, s.recipeImages[i]);
                bindRef(ctx, f, "recipeLockImage" + n, s.recipeLockImages[i]);
            }
            bindRef(ctx, f, "equippedTruckImage", s.equippedTruckImage);
            bindRef(ctx, f, "equippedOutfitImage", s.equippedOutfitImage);
            s.tier1FrameSprite = eng::jsonString(f, "tier1FrameSprite");
            s.tier2FrameSprite = eng::jsonString(f, "tier2FrameSprite");
            s.tier3FrameSprite = eng::jsonString(f, "tier3FrameSprite");
            s.emptyFrameSprite = eng::jsonString(f, "emptyFrameSprite");
            ScreenUpgradeBaseWiring::bindTab(s, T::Truck, "truck", f, ctx);
            ScreenUpgradeBaseWiring::bindTab(s, T::Recipe, "recipe", f, ctx);
            ScreenUpgradeBaseWiring::bindTab(s, T::Outfit, "outfit", f, ctx);
            ScreenUpgradeBaseWiring::bindTab(s, T::Foodmoji, "foodmoji", f, ctx);
            bindRef(ctx, f, "pageDotsCont", s.pageDotsCont);
            bindRef(ctx, f, "coinsParticleSystem", s.coinsParticleSystem);
            bindRef(ctx, f, "diamondsParticleSystem", s.diamondsParticleSystem);
            const int dots = eng::jsonInt(f, "pageDotCount", 0);
            // The list gets its full length before binding, because each bindRef below is handed a
            // slot in it. A missing or negative count leaves the list empty and the loop does not
            // run.
            s.pageDots.assign(static_cast<std::size_t>(std::max(dots, 0)), nullptr);
            for (int i = 0; i < dots; ++i)
                bindRef(ctx, f, "pageDot" + std::to_string(i), s.pageDots[i]);
            s.pageDotActiveSprite = eng::jsonString(f, "pageDotActiveSprite");
            s.pageDotUnactiveSprite = eng::jsonString(f, "pageDotUnactiveSprite");
            s.cellTemplate = eng::jsonString(f, "cellTemplate");
            s.lockRig = eng::jsonString(f, "lockRig");
            s.burstRig = eng::jsonString(f, "burstRig");
            // The click handlers keep this plain pointer, so they must not run after the screen is
            // gone.
            ScreenUpgradeBase* self = &s;
            wireClick(ctx, f, "truckTabButton", [self] { self->TruckSelect(); });
            wireClick(ctx, f, "recipeTabButton", [self] { self->RecipeSelect(); });
            wireClick(ctx, f, "outfitTabButton", [self] { self->OutfitSelect(); });
            wireClick(ctx, f, "foodmojiTabButton", [self] { self->FoodmojisSelect(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
            wireClick(ctx, f, "pageLeftButton", [self] { self->TryPageLeft(); });
            wireClick(ctx, f, "pageRightButton", [self] { self->TryPageRight(); });
        });
}

}  // namespace app
