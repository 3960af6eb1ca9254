/*
 * Shows one collection item and passes the player on to the shop; no purchase is made here. The
 * template supplies the item's kind and id, start() brings in both trays and locks the button for
 * an owned item, and buying and closing both run through OnClickClose, where closing_ lets the
 * steps happen once. Close() plays the trays out and leaves the real closing to the base class
 * when the main tray's motion ends.
 */
#include "app/ui/shop/ScreenNewItem.h"

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/TruckData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/HubPopups.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/shop/ScreenIAP.h"
#include "app/ui/shop/TrayMotion.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Works for each collection whose get() gives a record with SaveData(). An id without a record, or
// a record without save data, counts as not owned, so the buy button stays usable.
template <class Map>
bool ownedIn(const Map& records, int id) {
    const auto* record = records.get(id);
    const auto* save = record ? record->SaveData() : nullptr;
    return save && save->Owned();
}

}  // namespace

bool ScreenNewItem::itemOwned() const {
    switch (itemType) {
        case InventoryItemType::Recipe:
            return ownedIn(Database::Recipes(), itemManifestID);
        case InventoryItemType::Truck:
            return ownedIn(Database::Trucks(), itemManifestID);
        case InventoryItemType::Outfit:
            return ownedIn(Database::Outfits(), itemManifestID);
        case InventoryItemType::Foodmoji:
            return ownedIn(Database::Foodmojis(), itemManifestID);
        case InventoryItemType::Kingdom:
            break;
    }
    // Reached by a kingdom, and also by a template number that matches none of the cases, since
    // registerType casts the number without checking it.
    return false;
}

void ScreenNewItem::start() {
    pw::Screen::start();
    trayIn(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::Bounce);
    trayIn(world().service<TransitionManager>(), nullptr, trayBottomGO, TrayMove::SlideFromBelow);
    RefreshIAPButton();
}

// Only ever locks: an item that is not owned leaves the button and its text as the template set
// them, so calling this again does no harm.
void ScreenNewItem::RefreshIAPButton() {
    if (!itemOwned()) return;
    if (iapButton) iapButton->setInteractable(false);
    if (buyText) buyText->setText(I18n::GetString("iap_owned"));
}

void ScreenNewItem::OnClickBuy() {
    if (closing_ || itemOwned()) return;
    PlayButtonClickSFX();
    // Must come before IAP_MENU_OPEN is dispatched, because the shop opens on whatever tab is
    // stored here. This popup closes first, which also sets closing_ and so makes a second click
    // do nothing.
    ScreenIAP::DefaultTab = ScreenIAP::TAB_TYPE::Item;
    OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::IAP_MENU_OPEN);
}

void ScreenNewItem::OnClickClose() {
    if (closing_) return;
    closing_ = true;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::NEW_ITEM_CLOSE);
    HubPopups::MoveToNextFlow.raise();
}

// The click wall goes with the main tray only, and only that tray's motion carries the callback.
// The reference is weak, so a screen destroyed during the motion is skipped. The call names
// pw::Screen::Close outright, since a plain Close() would land here again and restart the motion.
void ScreenNewItem::Close() {
    eng::Ref<ScreenNewItem> self(this);
    trayOut(world().service<TransitionManager>(), nullptr, trayBottomGO, TrayMove::SlideFromBelow,
            nullptr);
    trayOut(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::Bounce, [self] {
        if (ScreenNewItem* screen = self.get()) screen->pw::Screen::Close();
    });
}

void ScreenNewItem::registerType() {
    pw::ScreenTypes::add<ScreenNewItem>(
        "ScreenNewItem", [](ScreenNewItem& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "trayBottom", s.trayBottomGO);
            bindRef(ctx, f, "iapButton", s.iapButton);
            bindRef(ctx, f, "buyText", s.buyText);
            // The current value doubles as the fallback: a template without these fields keeps
            // Foodmoji and id 0.
            s.itemType = static_cast<InventoryItemType>(
                eng::jsonInt(f, "itemType", static_cast<int>(s.itemType)));
            s.itemManifestID = eng::jsonInt(f, "itemManifestID", s.itemManifestID);
            ScreenNewItem* self = &s;
            wireClick(ctx, f, "iapButton", [self] { self->OnClickBuy(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
