/*
 * Tests the price functions as plain arithmetic on a PriceFactors, without a fixture or remote
 * settings. An amount is multiplied by its factor and rounded up, so a small positive amount still
 * costs 1 diamond, while zero and negative amounts cost nothing. The tables sit close to the
 * rounding edges and include broken input that could otherwise pay the player.
 */
#include "app/economy/Prices.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using namespace app::economy;
using app::InventoryItemType;
using app::PriceFactors;

TEST(PricesTest, CoinsBoughtWithDiamondsRoundUp) {
    struct Case {
        int coins;
        float ratio;
        int diamonds;
    };
    // The exact products matter most: 10 x 0.1 must stay 1. The float 0.1f lies slightly above
    // 0.1, so taking the ceiling of a double product would give 2.
    const Case cases[] = {
        {15, 0.1f, 2},  {10, 0.1f, 1}, {1, 0.1f, 1},      {200, 0.1f, 20}, {0, 0.1f, 0},
        {-40, 0.1f, 0}, {3, 0.5f, 2},  {1000, 0.001f, 1}, {99, 1.0f, 99},
    };
    for (const Case& c : cases) {
        PriceFactors f;
        f.coinToDiamond = c.ratio;
        EXPECT_EQ(DiamondsForCoins(c.coins, f), c.diamonds) << c.coins << " x " << c.ratio;
    }
}

TEST(PricesTest, SeasoningsCountOnlyWhatIsMissing) {
    struct Case {
        // Each need is the amount asked for and the amount owned, and each is held at zero by
        // itself. If the surplus of {5, 7} were set against {3, 1}, -2 + 2 would make the price 0
        // instead of 1.
        std::vector<SeasoningNeed> needs;
        int diamonds;
    };
    const std::vector<Case> cases = {
        {{{5, 7}, {3, 1}}, 1},  // -2 counts as 0, 2 x 0.2 = 0.4
        {{{5, 0}, {5, 0}}, 2},  // 2.0 exactly
        {{{5, 5}}, 0},          // nothing missing
        {{}, 0},                // a kingdom without seasoning costs
        {{{11, 0}}, 3},         // 2.2
        {{{-3, 0}}, 0},         // a broken cost pays nothing back
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiamondsForSeasonings(c.needs, PriceFactors{}), c.diamonds)
            << c.needs.size() << " needs";
}

TEST(PricesTest, SauceRefillPricesTheMissingSauce) {
    struct Case {
        int sauce;
        int diamonds;
    };
    // Maximum 75 at 0.02 a unit.
    const Case cases[] = {{70, 1}, {75, 0}, {0, 2}, {25, 1}, {24, 2}, {90, 0}, {-5, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(DiamondsForSauceRefill(c.sauce, PriceFactors{}), c.diamonds) << c.sauce;
}

TEST(PricesTest, IdleTimeCostsTheCoinValueOfTheHarvestStillToCome) {
    struct Case {
        double left;
        double run;
        int payout;
        int diamonds;
    };
    // The payout is scaled by the share of the run still left and then priced as coins: 30 of 60
    // seconds of 100 coins is 50 coins, or 5 diamonds. For 1 of 360 seconds the share is about
    // 0.19 coins, which still rounds up to 1.
    const Case cases[] = {
        {60, 60, 10, 1},     // whole run: 10 coins = 1 diamond
        {30, 60, 100, 5},    // half of 100 coins
        {1, 360, 70, 1},     // any time left costs at least one diamond
        {0, 60, 100, 0},     // the run has ended
        {-90, 60, 100, 0},   // its end lies behind: never a credit
        {600, 60, 100, 10},  // more left than a run (clock moved): one run's worth
        {30, 60, 0, 0},      // nothing to harvest
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiamondsForIdleTime(c.left, c.run, c.payout, PriceFactors{}), c.diamonds)
            << c.left << " of " << c.run << " s, payout " << c.payout;
}

TEST(PricesTest, QuickBuyPricesByKindAndUnlock) {
    struct Case {
        InventoryItemType kind;
        int base;
        bool unlocked;
        float multiplier;
        QuickBuyPrice price;
    };
    // A locked truck costs 500 x 0.1 x 1.5 = 75 diamonds, but once unlocked it costs its base
    // price in coins. An outfit's base is already in diamonds, so the coin ratio is left out: 20 x
    // 1.5 = 30 while locked and plain 20 after. A recipe goes through the coin ratio either way,
    // and 25.5 becomes 26.
    const Case cases[] = {
        {InventoryItemType::Truck, 500, false, 1.0f, {50, false}},
        {InventoryItemType::Truck, 500, true, 1.0f, {500, true}},
        {InventoryItemType::Truck, 500, false, 1.5f, {75, false}},
        {InventoryItemType::Outfit, 20, true, 1.5f, {20, false}},
        {InventoryItemType::Outfit, 20, false, 1.5f, {30, false}},
        {InventoryItemType::Outfit, 15, false, 1.1f, {17, false}},
        {InventoryItemType::Recipe, 250, false, 1.0f, {25, false}},
        {InventoryItemType::Recipe, 255, true, 1.0f, {26, false}},  // unlock not asked
        {InventoryItemType::Recipe, -10, false, 1.0f, {0, false}},
    };
    for (const Case& c : cases) {
        PriceFactors f;
        // Only the multiplier changes; the coin ratio keeps its default of 0.1, which the expected
        // costs rely on.
        f.buyNowMultiplier = c.multiplier;
        const QuickBuyPrice got = QuickBuyPriceOf(c.kind, c.base, c.unlocked, f);
        EXPECT_EQ(got.cost, c.price.cost) << static_cast<int>(c.kind) << " " << c.base;
        EXPECT_EQ(got.inCoins, c.price.inCoins) << static_cast<int>(c.kind) << " " << c.base;
    }
}

TEST(PricesTest, InLevelPricesComeFromTheSameTable) {
    PriceFactors f;
    EXPECT_EQ(DiamondsForExtraMoves(f), 5);
    EXPECT_EQ(DiamondsForRecipeRefill(f), 1);
    f.extraMovesCost = 8;
    EXPECT_EQ(DiamondsForExtraMoves(f), 8);
}

TEST(PricesTest, RoundUpNeverGoesBelowZeroOrPastTheIntRange) {
    // NaN and the infinities need a rule of their own, because converting them to int is undefined
    // in C++. NaN becomes 0 and positive infinity the largest int.
    const std::pair<float, int> cases[] = {
        {0.1f, 1},
        {1.0f, 1},
        {1.5f, 2},
        {0.0f, 0},
        {-3.5f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& [value, price] : cases)
        EXPECT_EQ(RoundUpPrice(value), price) << value;
}

}  // namespace
