// The daily deals the remote settings pick from by id: each deal's
// description key, its picture and what it features. Deals 0 and 1 are
// currency chests (diamonds, coins) shown with their animated glow; deal 13
// features an outfit and shows both the glow and the still picture; every
// other deal features one emote and shows the still picture only. An id
// the table does not have reads as deal 0, logged: a remote setting can
// always be shown.
#pragma once

#include <string_view>

namespace app {

enum class DealItem { None, Emote, Outfit };

struct SpecialDeal {
    int id = 0;
    std::string_view descriptionKey;
    std::string_view sprite;  // the still picture
    DealItem item = DealItem::None;
    int itemID = -1;
    int diamonds = 0;  // paid by a currency chest
    int coins = 0;
    bool animated = false;  // the glowing chest picture
    bool still = true;      // the still picture
};

inline constexpr int kSpecialDealCount = 15;
inline constexpr int kOutfitDealID = 13;

const SpecialDeal& SpecialDealFor(int dealId);
// The deal of the remote settings (deal 0 without them).
const SpecialDeal& TodaysDeal();
// True when the player already owns the deal's featured item.
bool DealItemOwned(const SpecialDeal& deal);

}  // namespace app
