// Prices in diamonds (and the end-of-match coin price) as pure functions of
// what is missing and the factor table. Products are formed in 32-bit
// floats as the balancing sheets do, then rounded up to a whole diamond.
//
// No price is ever below 0: a need that is already met, a run that has
// already ended or a settings slip costs nothing rather than paying the
// player diamonds.
#pragma once

#include <vector>

#include "app/data/InventoryItem.h"
#include "app/economy/PriceFactors.h"

namespace app::economy {

// Smallest whole number not below `value`; 0 for a value at or below 0 or
// not a number, the int maximum for anything beyond it.
int RoundUpPrice(float value);

// Coins missing for a purchase, bought with diamonds.
int DiamondsForCoins(int coinsNeeded, const PriceFactors& f);

// One seasoning a kingdom's idle run costs, and how many the player holds.
struct SeasoningNeed {
    int cost = 0;
    int held = 0;
};
int DiamondsForSeasonings(const std::vector<SeasoningNeed>& needs, const PriceFactors& f);

// Filling the sauce up to the maximum.
int DiamondsForSauceRefill(int sauce, const PriceFactors& f);

// Finishing an idle run now: the coin value of the part of the harvest
// still to wait for.
int DiamondsForIdleTime(double secondsLeft, double runSeconds, int payout, const PriceFactors& f);

// Five more moves in a campaign level; one spent recipe ready again.
int DiamondsForExtraMoves(const PriceFactors& f);
int DiamondsForRecipeRefill(const PriceFactors& f);

// An item seen in the opponent's hands, bought after the match.
struct QuickBuyPrice {
    int cost = 0;
    bool inCoins = false;  // else diamonds
};
QuickBuyPrice QuickBuyPriceOf(InventoryItemType kind, int baseCost, bool unlocked,
                              const PriceFactors& f);

}  // namespace app::economy
