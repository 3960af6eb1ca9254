/*
 * Keeps the deals in a compile-time table whose row index is the deal id and hands out references
 * into it, so a returned deal stays valid for the whole run. Today's id comes from the remote
 * settings and passes the range check before it indexes the table; ownership is looked up in the
 * database by the kind of item a deal features.
 */
#include "app/ui/shop/SpecialDeals.h"

#include <array>
#include <string>

#include "app/data/Database.h"
#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/OutfitSaveData.h"
#include "engine/log.h"

namespace app {

namespace {

// Emote deals carry no currency. The item id is the emote's own, which differs from the deal's.
constexpr SpecialDeal emoteDeal(int id, int emote, std::string_view sprite) {
    return {id, "iap_deal_emote", sprite, DealItem::Emote, emote, 0, 0, false, true};
}

// Rows are found by position, so each must sit at its own id. The emote id trails the deal id by
// one up to deal 12 and, past the outfit at 13, by two: deal 14 features emote 12.
constexpr std::array<SpecialDeal, kSpecialDealCount> kDeals = {{
    {0, "iap_deal_diamonds", "icons/icon_diamond", DealItem::None, -1, 500, 0, true, false},
    {1, "iap_deal_coins", "icons/icon_coin", DealItem::None, -1, 0, 5000, true, false},
    emoteDeal(2, 1, "stage/face_yum"),
    emoteDeal(3, 2, "stage/face_drool"),
    emoteDeal(4, 3, "stage/face_love"),
    emoteDeal(5, 4, "stage/face_grin"),
    emoteDeal(6, 5, "stage/face_shock"),
    emoteDeal(7, 6, "stage/face_cool"),
    emoteDeal(8, 7, "stage/face_cry"),
    emoteDeal(9, 8, "stage/face_starstruck"),
    emoteDeal(10, 9, "stage/face_unsure"),
    emoteDeal(11, 10, "stage/face_angry"),
    emoteDeal(12, 11, "stage/face_happy"),
    {kOutfitDealID, "iap_deal_outfit", "stage/chef", DealItem::Outfit, 3, 50, 0, true, true},
    emoteDeal(14, 12, "stage/face_sleepy"),
}};

}  // namespace

const SpecialDeal& SpecialDealFor(int dealId) {
    if (dealId < 0 || dealId >= kSpecialDealCount) {
        eng::Log::warning("[SpecialDeals] No deal " + std::to_string(dealId) +
                          "; showing deal 0 instead");
        return kDeals[0];
    }
    return kDeals[static_cast<std::size_t>(dealId)];
}

const SpecialDeal& TodaysDeal() {
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    return SpecialDealFor(remote ? remote->DealOfDayID() : 0);
}

// An item or save record that is not found counts as not owned, and so does a currency deal, which
// features no item.
bool DealItemOwned(const SpecialDeal& deal) {
    if (deal.item == DealItem::Emote) {
        const FoodmojiData* emote = Database::Foodmojis().get(deal.itemID);
        const FoodmojiSaveData* save = emote ? emote->SaveData() : nullptr;
        return save && save->Owned();
    }
    if (deal.item == DealItem::Outfit) {
        const OutfitData* outfit = Database::Outfits().get(deal.itemID);
        const OutfitSaveData* save = outfit ? outfit->SaveData() : nullptr;
        return save && save->Owned();
    }
    return false;
}

}  // namespace app
