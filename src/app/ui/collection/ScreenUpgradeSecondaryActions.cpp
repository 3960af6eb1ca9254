// The detail screen's buy and equip buttons, its purchase step and the
// save events it redraws on.
#include <cstdlib>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TimeManager.h"
#include "app/data/TruckData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/collection/CollectionItemInfo.h"
#include "app/ui/collection/CollectionPurchase.h"
#include "app/ui/collection/CollectionSelection.h"
#include "app/ui/collection/CollectionSound.h"
#include "app/ui/collection/ScreenUpgradeSecondary.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "app/ui/widgets/TouchBurst.h"
#include "engine/assets/template_fields.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Each file of a unity batch must stand alone: its own show helper.
template <class C>
void actionsShow(C* part, bool on) {
    // The choice is made at compile time: a GameObject is switched directly, a component through
    // gameObject(). With a plain if, both calls would have to compile for every type passed in.
    if (!part) return;
    if constexpr (std::is_same_v<C, eng::GameObject>)
        part->setActive(on);
    else
        part->gameObject().setActive(on);
}

bool detailScreenOpen(ScreenKey key) {
    return pw::Screens::ScreenManager::IsScreenOpen(
        ScreenAssets::defaultDescriptor(key).ScreenID());
}

KingdomSaveData* detailKingdom() {
    Save::PlayerData* player = Database::PlayerData();
    return player ? player->GetKingdom() : nullptr;
}

// The fallback of 3 has to match the one in RefreshScreen and updateExpBar; if they differed, the
// button could read "upgrade" while the click opens the comparison screen.
int detailLevelsPerTier() {
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    return remote ? remote->TruckLevelsPerTier() : 3;
}

}  // namespace

// Purchases do not redraw the screen themselves. They change the save records, and the events
// subscribed here lead back to RefreshScreen, so a change made elsewhere, such as on the
// comparison screen, is shown in the same way. The last argument to onSaveChanged is true for
// ownership events only.
void ScreenUpgradeSecondary::awake() {
    pw::Screen::awake();
    subscribe(ConstantsEvent::eventPurchaseAction, [this] {
        // Only coins bought for this item: an idle run's or a match's
        // purchase must not buy or level it.
        if (PurchaseHandOver::Read().kind == CURRENCY_TYPE::COIN) purchaseAction();
    });
    subscribe(TruckSaveData::OnLevelUpdated,
              [this](int id, int) { onLevelUpdated(InventoryItemType::Truck, id); });
    subscribe(RecipeSaveData::OnLevelUpdated,
              [this](int id, int) { onLevelUpdated(InventoryItemType::Recipe, id); });
    subscribe(TruckSaveData::OnUnlockedUpdated,
              [this](int id, bool) { onSaveChanged(InventoryItemType::Truck, id, false); });
    subscribe(RecipeSaveData::OnUnlockedUpdated,
              [this](int id, bool) { onSaveChanged(InventoryItemType::Recipe, id, false); });
    subscribe(OutfitSaveData::OnUnlockedUpdated,
              [this](int id, bool) { onSaveChanged(InventoryItemType::Outfit, id, false); });
    subscribe(FoodmojiSaveData::OnUnlockedUpdated,
              [this](int id, bool) { onSaveChanged(InventoryItemType::Foodmoji, id, false); });
    subscribe(TruckSaveData::OnOwnedUpdated,
              [this](int id, bool) { onSaveChanged(InventoryItemType::Truck, id, true); });
    subscribe(RecipeSaveData::OnOwnedUpdated,
              [this](int id, bool) { onSaveChanged(InventoryItemType::Recipe, id, true); });
    subscribe(OutfitSaveData::OnOwnedUpdated,
              [this](int id, bool) { onSaveChanged(InventoryItemType::Outfit, id, true); });
    subscribe(FoodmojiSaveData::OnOwnedUpdated,
              [this](int id, bool) { onSaveChanged(InventoryItemType::Foodmoji, id, true); });
    // The event names no item, so the button is simply worked out again for the item on show;
    // nothing else on the screen depends on what is equipped.
    subscribe(InventoryItemSaveData::OnEquip, [this](bool) { updateEquipButton(); });
}

int ScreenUpgradeSecondary::GetCostOfSelectedItem() const {
    return CollectionItemInfo::CostOnDetail(selectedItem());
}

// Takes one of three routes. Owned recipes and trucks at the end of a tier go to the comparison
// screen with nothing paid yet; outfits are paid in diamonds and finished through the purchase
// action; the rest is paid in coins and stepped by a direct call to purchaseAction. The item's
// state is read at the top, before a payment can change it.
void ScreenUpgradeSecondary::BuyClick() {
    const InventoryItem item = selectedItem();
    const CollectionItemInfo info = CollectionItemInfo::Of(item);
    Save::PlayerData* player = Database::PlayerData();
    // A locked item shows no buy button; nothing is for sale before it unlocks.
    if (!info.found || !player || (!info.owned && !info.unlocked)) return;
    CollectionSelection& selection = CollectionSelection::Of(world());
    // With 3 levels per tier an owned truck at level 3 or 6 evolves, while level 4 or 5 is an
    // ordinary level-up bought here. The owned check keeps a first purchase off this route
    // whatever level the record holds.
    const bool evolves = item.type == InventoryItemType::Truck && info.owned &&
                         info.level % detailLevelsPerTier() == 0;
    if ((item.type == InventoryItemType::Recipe && info.owned) || evolves) {
        PlayButtonClickSFX();
        selection.comparisonItem = item;
        ConstantsEvent::dispatchFlow(FLOW::UPGRADE_COMPARISON_OPEN);
        return;
    }
    const int price = GetCostOfSelectedItem();
    if (item.type == InventoryItemType::Outfit) {
        // A balance equal to the price is enough: 50 diamonds for a price of 50 leave 0 and pass,
        // 49 leave -1 and lead to the prompt, with nothing spent.
        if (player->Diamonds() - price < 0) {
            PlayButtonClickSFX();
            ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN);
            return;
        }
        // Paid first: the collection beneath makes the outfit owned on the
        // purchase action and this screen redraws; the kind is cleared after.
        player->SpendDiamonds(price, "outfit_" + std::to_string(item.id));
        selection.collectionItem = item;
        // COIN is asked for although diamonds were paid, because the subscription in awake lets no
        // other kind through to purchaseAction. Clear has to follow the dispatch: a kind left
        // behind could make a later, unrelated purchase action look as if it were meant for this
        // item.
        PurchaseHandOver::Ask(CURRENCY_TYPE::COIN);
        ConstantsEvent::dispatchPurchaseAction();
        PurchaseHandOver::Clear();
        if (Database* database = world().service<Database>()) database->Save(false);
        return;
    }
    // False ends the click without a step or a save. If coins were short and the diamond prompt
    // sells them, the step is taken later through the purchase action heard in awake.
    if (!PayCollectionCoins(this, *player, price)) return;
    // Called directly instead of dispatching the purchase action, so a plain coin purchase does
    // not set off the action's other listeners. Saving comes last, so that payment and step are
    // stored together.
    purchaseAction();
    if (Database* database = world().service<Database>()) database->Save(false);
}

// Plays the unlock animation once over the picture and hides the lock when it completes.
// RefreshScreen never hides this lock, so the early exit has to do it too: otherwise a rig without
// the animation would leave a lock on an item that is now owned.
void ScreenUpgradeSecondary::playOnItemUnlock() {
    if (!lockOnItemAnimation) return;
    actionsShow(lockOnItemAnimation, true);
    const auto& data = lockOnItemAnimation->data();
    if (!lockOnItemAnimation->valid() || !data ||
        !data->findAnimation("collection_item_unlocked")) {
        actionsShow(lockOnItemAnimation, false);
        return;
    }
    eng::AnimationState& state = lockOnItemAnimation->state();
    state.clearTrack(0);
    if (eng::TrackEntry* entry = state.setAnimation(0, "collection_item_unlocked", false))
        subscribe(entry->onComplete,
                  [this](eng::TrackEntry&) { actionsShow(lockOnItemAnimation, false); });
}

// Takes a step that has already been paid for; it checks no price, so payment must be settled
// before it is called. It is reached from BuyClick and from the purchase action. While the
// comparison screen is open it stands back, because that screen completes the payment itself and a
// step here as well would count one payment twice.
void ScreenUpgradeSecondary::purchaseAction() {
    if (detailScreenOpen(ScreenKey::UpgradeComparison)) return;
    const InventoryItem item = selectedItem();
    CollectionItemSaveData* save = SelectedItemSaveData();
    if (!save) return;
    // Paid here, not through the prompt: the burst where the player tapped.
    if (!detailScreenOpen(ScreenKey::PromptPurchaseWithDiamonds))
        PlayAtTouchPoint(item.type == InventoryItemType::Outfit ? diamondsParticleSystem
                                                                : coinsParticleSystem);
    PlayCollectionSound(world(), "sfxUIBuy");
    switch (item.type) {
        case InventoryItemType::Recipe:
            // This cast and the one for trucks have no check at run time: they hold only because
            // the record was looked up from the same item whose type picks the case.
            if (StepRecipePurchase(world(), *static_cast<RecipeSaveData*>(save)))
                playOnItemUnlock();
            break;
        case InventoryItemType::Truck:
            // False means the truck gained a level instead of being bought, so neither the unlock
            // animation nor the default recipe applies. Only a first purchase goes on to those.
            if (!StepTruckPurchase(world(), *static_cast<TruckSaveData*>(save))) {
                eng::Log::info("Truck level increased");
                break;
            }
            playOnItemUnlock();
            OwnTruckDefaultRecipe(item.id, true);
            break;
        case InventoryItemType::Outfit:
            if (StepOutfitPurchase(world(), *save)) playOnItemUnlock();
            break;
        case InventoryItemType::Foodmoji:
            if (save->Owned()) break;
            save->setOwned(true);
            playOnItemUnlock();
            break;
        default:
            break;
    }
}

bool ScreenUpgradeSecondary::isRecipeEquiped() const {
    const KingdomSaveData* kingdom = detailKingdom();
    const TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
    if (!truck) return false;
    const std::vector<int>& ids = truck->RecipeIDs();
    // The search starts at index 1, so the first entry never counts as equipped: with ids 7, 12
    // and 15 the answer is true for 12 and 15 but false for 7.
    for (std::size_t i = 1; i < ids.size(); ++i)
        if (ids[i] == selectedItem().id) return true;
    return false;
}

// Trucks and recipes are judged against the current kingdom only, so one in use in another kingdom
// reads as not equipped. The outfit is read from the player, whatever the kingdom.
bool ScreenUpgradeSecondary::IsInventoryItemEquipped() const {
    const InventoryItem item = selectedItem();
    switch (item.type) {
        case InventoryItemType::Recipe:
            return isRecipeEquiped();
        case InventoryItemType::Truck: {
            const KingdomSaveData* kingdom = detailKingdom();
            return kingdom && kingdom->AssignedTruckID() == item.id;
        }
        case InventoryItemType::Outfit: {
            const Save::PlayerData* player = Database::PlayerData();
            return player && player->OutfitID() == item.id;
        }
        default:
            return false;
    }
}

// Tells whether a tap may change the equip state in either direction, so an equipped item that may
// not be taken off gives false as well. updateEquipButton disables the button by it, and
// EquipClick asks again before acting.
bool ScreenUpgradeSecondary::equipEnabled() const {
    const InventoryItem item = selectedItem();
    const CollectionItemInfo info = CollectionItemInfo::Of(item);
    if (!info.owned) return false;
    const bool equipped = IsInventoryItemEquipped();
    KingdomSaveData* kingdom = detailKingdom();
    switch (item.type) {
        case InventoryItemType::Recipe: {
            const TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
            if (!truck) return false;
            const TruckData* data = Database::Trucks().get(truck->ID());
            // The default recipe of the kingdom's truck can be neither put on nor taken off by
            // hand.
            if (data && data->DefaultRecipeID() == item.id) return false;
            return !(equipped && truck->RecipeIDs().size() < 2);
        }
        case InventoryItemType::Truck:
            if (!kingdom) return false;
            // A truck cannot be put into a locked kingdom, and the one in place cannot be taken
            // out during an idle run. A different truck passes even during a run, because
            // EquipClick first settles the run or offers to finish it.
            if (!equipped && !kingdom->Unlocked()) return false;
            return !(equipped && kingdom->IsIdling());
        case InventoryItemType::Outfit:
            return true;
        default:
            return false;
    }
}

void ScreenUpgradeSecondary::updateEquipButton() {
    const bool equipped = IsInventoryItemEquipped();
    if (equipButton) equipButton->setInteractable(equipEnabled());
    if (equipButtonText)
        equipButtonText->setText(
            I18n::GetString(equipped ? "collection_unequip" : "collection_equip"));
    // A negative y scale turns the arrow over. Taking the absolute value first makes repeated
    // calls give the same result: from 0.5 an equipped item gives -0.5 and stays there on the next
    // call, and unequipping brings back 0.5.
    if (equipArrow) {
        const eng::Vec3 scale = equipArrow->transform().localScale();
        equipArrow->transform().setLocalScale(
            {scale.x, std::abs(scale.y) * (equipped ? -1.0f : 1.0f), scale.z});
    }
}

void ScreenUpgradeSecondary::EquipTruck() {
    PlayCollectionSound(world(), "sfxUITruckEquip");
    Save::PlayerData* player = Database::PlayerData();
    KingdomSaveData* kingdom = detailKingdom();
    InventoryData* inventory = Database::InventoryData();
    if (!player || !kingdom || !inventory) return;
    // The old truck has to be released while the kingdom still points to it, since GetTruck is how
    // it is found. An AssignedTruckID of -1 means there is none to release.
    if (kingdom->AssignedTruckID() != -1)
        if (TruckSaveData* old = kingdom->GetTruck()) old->UnequipFromCurrentKingdom();
    inventory->GetTruckData(selectedItem().id).AssignToKingdom(player->KingdomID());
    updateEquipButton();
}

// Each case ends in break, not return, so the save at the bottom also runs when the click only
// opened a prompt or found no truck.
void ScreenUpgradeSecondary::EquipClick() {
    if (!equipEnabled()) return;
    PlayButtonClickSFX();
    const InventoryItem item = selectedItem();
    CollectionSelection& selection = CollectionSelection::Of(world());
    switch (item.type) {
        case InventoryItemType::Outfit:
            // The outfit is not changed here; the tap is passed on to the listeners, and the
            // button is then redrawn from the player's current outfit.
            if (!selection.DetailEquipClicked.empty())
                selection.DetailEquipClicked.raise(item.type, item.id);
            updateEquipButton();
            break;
        case InventoryItemType::Truck: {
            KingdomSaveData* kingdom = detailKingdom();
            if (!kingdom) break;
            if (IsInventoryItemEquipped()) {
                if (TruckSaveData* truck = kingdom->GetTruck()) truck->UnequipFromCurrentKingdom();
                updateEquipButton();
                break;
            }
            if (kingdom->IsIdling()) {
                const TimeManager* clock = world().service<TimeManager>();
                const std::optional<DateTime> end =
                    DateText::parseGeneral(kingdom->IdleGameEndDate());
                // A missing or unreadable end date, or no clock, counts as over, so it cannot
                // block the swap. The comparison is strict: a run that ends exactly now still
                // counts as running.
                const bool over = !end || !clock || *end < clock->GetCurrentDateTime();
                if (!over) {
                    // Finishing the run is a purchase of its own; equip after it.
                    PurchaseHandOver::Ask(CURRENCY_TYPE::TIME, kingdom->ID());
                    // TIME does not pass the COIN filter in awake, so this screen neither levels
                    // anything nor swaps the truck when that payment completes.
                    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
                    break;
                }
                // The finished run is collected before the swap: the payout is worked out from the
                // truck that GetTruck returns, and after EquipTruck that would be the new one.
                kingdom->setIdleGameEndDate("");
                PlayCollectionSound(world(), "sfxUITruckHarvest");
                if (Save::PlayerData* player = Database::PlayerData())
                    if (const TruckSaveData* running = kingdom->GetTruck())
                        player->setCoins(player->Coins() + running->CalculateIdlePayout());
            }
            EquipTruck();
            break;
        }
        case InventoryItemType::Recipe: {
            KingdomSaveData* kingdom = detailKingdom();
            TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
            if (!truck) break;
            // The tap toggles the recipe. Afterwards the button is worked out from the truck's
            // slots again, not from what was asked, so it shows what really happened.
            if (isRecipeEquiped()) {
                PlayCollectionSound(world(), "sfxUIRecipeUnequip");
                truck->UnequipRecipe(item.id);
            } else {
                truck->EquipRecipe(item.id);
            }
            updateEquipButton();
            break;
        }
        default:
            break;
    }
    if (Database* database = world().service<Database>()) database->Save(false);
}

// Registers how a template's JSON fields fill a new screen: scene references first, then sprite
// names, rig names and sizes, then the clicks. The strings are the template's keys, so a key
// renamed on one side only leaves its member at the default.
void ScreenUpgradeSecondary::registerType() {
    pw::ScreenTypes::add<ScreenUpgradeSecondary>(
        "ScreenUpgradeSecondary",
        [](ScreenUpgradeSecondary& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "itemName", s.itemNameText);
            bindRef(ctx, f, "itemDescription", s.itemDescriptionText);
            bindRef(ctx, f, "equipButton", s.equipButton);
            bindRef(ctx, f, "equipButtonText", s.equipButtonText);
            bindRef(ctx, f, "equipArrow", s.equipArrow);
            bindRef(ctx, f, "buyButton", s.buyButton);
            // The same template entry is bound twice, as a Button and as an Image, so that
            // RefreshScreen can swap its sprite between buy and upgrade.
            bindRef(ctx, f, "buyButton", s.buyButtonImage);
            bindRef(ctx, f, "buyButtonText", s.buyButtonText);
            bindRef(ctx, f, "itemCostContainer", s.itemCostContainer);
            bindRef(ctx, f, "itemCostText", s.itemCostText);
            bindRef(ctx, f, "itemCostIcon", s.itemCostIcon);
            bindRef(ctx, f, "itemMaxed", s.itemMaxed);
            bindRef(ctx, f, "itemImage", s.itemImage);
            bindRef(ctx, f, "itemImageFrame", s.itemImageFrame);
            bindRef(ctx, f, "expCont", s.expCont);
            bindRef(ctx, f, "expFill", s.expFill);
            bindRef(ctx, f, "expTierIconLeft", s.expTierIconLeft);
            bindRef(ctx, f, "expTierIconRight", s.expTierIconRight);
            bindRef(ctx, f, "expDividerImage1", s.expDividerImage1);
            bindRef(ctx, f, "expDividerImage2", s.expDividerImage2);
            bindRef(ctx, f, "recipeCostText", s.recipeCostText);
            for (std::size_t i = 0; i < s.recipeCostImages.size(); ++i)
                bindRef(ctx, f, "recipeCostImage" + std::to_string(i), s.recipeCostImages[i]);
            bindRef(ctx, f, "truckRecipeSlotsText", s.truckRecipeSlotsText);
            bindRef(ctx, f, "truckRecipeSlotsNumText", s.truckRecipeSlotsNumText);
            bindRef(ctx, f, "truckRewardText", s.truckRewardText);
            bindRef(ctx, f, "truckRewardNumText", s.truckRewardNumText);
            bindRef(ctx, f, "lockAnimation", s.lockAnimation);
            bindRef(ctx, f, "lockOnItemAnimation", s.lockOnItemAnimation);
            bindRef(ctx, f, "upgradeEffectAnimation", s.upgradeEffectAnimation);
            bindRef(ctx, f, "coinsParticleSystem", s.coinsParticleSystem);
            bindRef(ctx, f, "diamondsParticleSystem", s.diamondsParticleSystem);
            bindRef(ctx, f, "foodmojiContainer", s.foodmojiContainer);
            // The number in the key fixes the mood, because RefreshScreen pairs icons and moods by
            // index: foodmojiIcon0 is angry, 1 anxious, 2 sad and 3 silly.
            for (std::size_t i = 0; i < s.foodmojiIcons.size(); ++i)
                bindRef(ctx, f, "foodmojiIcon" + std::to_string(i), s.foodmojiIcons[i]);
            // The slot's present value is handed over as the fallback, so a key left out of the
            // template keeps the member's default.
            const auto text = [&f](const char* key, std::string& slot) {
                slot = eng::jsonString(f, key, slot);
            };
            text("tier1FrameSprite", s.tier1FrameSprite);
            text("tier2FrameSprite", s.tier2FrameSprite);
            text("tier3FrameSprite", s.tier3FrameSprite);
            text("fpoRecipeSprite", s.fpoRecipeSprite);
            text("fpoTruckSprite", s.fpoTruckSprite);
            text("fpoOutfitSprite", s.fpoOutfitSprite);
            text("fpoFoodmojiSprite", s.fpoFoodmojiSprite);
            text("expTier1IconSprite", s.expTier1IconSprite);
            text("expTier2IconSprite", s.expTier2IconSprite);
            text("expTier3IconSprite", s.expTier3IconSprite);
            text("tileBaconSprite", s.tileBaconSprite);
            text("tileBreadSprite", s.tileBreadSprite);
            text("tileCandySprite", s.tileCandySprite);
            text("tileCheeseSprite", s.tileCheeseSprite);
            text("tileLettuceSprite", s.tileLettuceSprite);
            text("coinImage", s.coinImage);
            text("diamondImage", s.diamondImage);
            text("upgradeButtonSprite", s.upgradeButtonSprite);
            text("buyButtonSprite", s.buyButtonSprite);
            text("lockRig", s.lockRig);
            text("burstRig", s.burstRig);
            // Without these keys the picture measures 175 by 175, and 175 by 225 for an outfit.
            s.imageSizeX = eng::jsonFloat(f, "imageSizeX", s.imageSizeX);
            s.imageSizeY = eng::jsonFloat(f, "imageSizeY", s.imageSizeY);
            s.outfitImageSizeY = eng::jsonFloat(f, "outfitImageSizeY", s.outfitImageSizeY);
            // The click handlers keep a plain pointer and do not own the screen, so they must not
            // run after it is gone.
            ScreenUpgradeSecondary* self = &s;
            wireClick(ctx, f, "buyButton", [self] { self->BuyClick(); });
            wireClick(ctx, f, "equipButton", [self] { self->EquipClick(); });
            wireClick(ctx, f, "backButton", [self] { self->BackClick(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
