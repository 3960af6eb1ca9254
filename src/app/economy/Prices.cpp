/*
 * Turns what a player lacks into a whole price. Computed prices form a float product and end in
 * RoundUpPrice, which keeps them between 0 and the int maximum; flat ones are only clamped at 0.
 * No state is kept between calls.
 */
#include "app/economy/Prices.h"

#include <cmath>
#include <limits>

namespace app::economy {

int RoundUpPrice(float value) {
    if (!(value > 0)) return 0;  // also NaN
    const double up = std::ceil(static_cast<double>(value));
    // Tested before the cast, since converting a double outside the int range is undefined;
    // infinity ends here too.
    if (up >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(up);
}

int DiamondsForCoins(int coinsNeeded, const PriceFactors& f) {
    if (coinsNeeded <= 0) return 0;
    // The product must be rounded to float first: 30 coins at 0.1f give exactly 3, while in double
    // it lies just above 3 and would become 4.
    const float price = static_cast<float>(coinsNeeded) * f.coinToDiamond;
    return RoundUpPrice(price);
}

int DiamondsForSeasonings(const std::vector<SeasoningNeed>& needs, const PriceFactors& f) {
    float sum = 0;
    for (const SeasoningNeed& need : needs) {
        const float part = static_cast<float>(need.cost - need.held) * f.seasoningToDiamond;
        // A surplus of one seasoning does not pay for another. Rounding comes once, after the sum:
        // two kinds short by 1 make 0.4, so 1 diamond, not 2.
        if (part > 0) sum += part;
    }
    return RoundUpPrice(sum);
}

int DiamondsForSauceRefill(int sauce, const PriceFactors& f) {
    if (sauce >= f.maxSauce) return 0;
    const float price = static_cast<float>(f.maxSauce - sauce) * f.sauceToDiamond;
    return RoundUpPrice(price);
}

int DiamondsForIdleTime(double secondsLeft, double runSeconds, int payout, const PriceFactors& f) {
    if (!(secondsLeft > 0) || payout <= 0) return 0;
    // A run is never shorter than what is left of it.
    const float share = runSeconds > secondsLeft
                            ? static_cast<float>(secondsLeft) / static_cast<float>(runSeconds)
                            : 1.0f;
    // A runSeconds of 0 gave share 1 without dividing. Half a run left with payout 100 costs 0.5 x
    // 100 x 0.1 = 5.
    const float price = share * static_cast<float>(payout) * f.coinToDiamond;
    return RoundUpPrice(price);
}

int DiamondsForExtraMoves(const PriceFactors& f) {
    return f.extraMovesCost > 0 ? f.extraMovesCost : 0;
}

int DiamondsForRecipeRefill(const PriceFactors& f) {
    return f.recipeRefillCost > 0 ? f.recipeRefillCost : 0;
}

// An unlocked truck or outfit costs its plain base; everything else carries buyNowMultiplier, and
// recipes ignore unlocked.
QuickBuyPrice QuickBuyPriceOf(InventoryItemType kind, int baseCost, bool unlocked,
                              const PriceFactors& f) {
    const int base = baseCost > 0 ? baseCost : 0;
    const float inDiamonds = static_cast<float>(base) * f.coinToDiamond * f.buyNowMultiplier;
    switch (kind) {
        case InventoryItemType::Truck:
            if (unlocked) return {base, true};
            return {RoundUpPrice(inDiamonds), false};
        case InventoryItemType::Outfit:
            // Outfits are priced in diamonds already.
            if (unlocked) return {base, false};
            return {RoundUpPrice(static_cast<float>(base) * f.buyNowMultiplier), false};
        case InventoryItemType::Recipe:
        default:
            return {RoundUpPrice(inDiamonds), false};
    }
}

}  // namespace app::economy
