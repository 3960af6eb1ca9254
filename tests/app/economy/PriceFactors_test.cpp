/*
 * Tests how the factors behind the diamond prices are taken from the remote settings. FromRemote
 * keeps sound values, puts the default in place of one that would make a price free or negative,
 * and works from defaults alone when there are no settings. The guard is also judged by its
 * result, by passing the factors on to the price functions.
 */
#include "app/economy/PriceFactors.h"

#include <gtest/gtest.h>

#include <string>

#include "app/data/RecordFixture.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/RemoteSettingsKeys.h"
#include "app/economy/Prices.h"
#include "engine/log.h"

namespace {

namespace keys = app::RemoteSettingsKeys;
using app::PriceFactors;

class PriceFactorsTest : public test::RecordFixture {
protected:
    // Builds a new set of factors from the current settings at each call; a set taken earlier does
    // not follow a later setRemote.
    PriceFactors factors() const {
        return PriceFactors::FromRemote(app::Database::RemoteSettingsData());
    }
};

TEST_F(PriceFactorsTest, TheRemoteValuesAreTakenAsTheyCome) {
    setRemote(keys::CoinToDiamondRatio, 0.25f);
    setRemote(keys::SinglePlayerExtraMoveCost, 7);
    setRemote(keys::MaxSauce, 60);
    eng::LogCapture log;
    const PriceFactors f = factors();
    EXPECT_FLOAT_EQ(f.coinToDiamond, 0.25f);
    EXPECT_EQ(f.extraMovesCost, 7);
    EXPECT_EQ(f.maxSauce, 60);
    EXPECT_FLOAT_EQ(f.sauceToDiamond, 0.02f);
    EXPECT_TRUE(log.lines().empty());
}

// A remote slip must not sell currency for nothing nor pay the player.
TEST_F(PriceFactorsTest, AFactorThatWouldMakeAPriceFreeOrNegativeFallsBackToItsDefault) {
    struct Case {
        std::string_view key;
        float value;
    };
    const Case cases[] = {
        {keys::CoinToDiamondRatio, 0.0f},       {keys::CoinToDiamondRatio, -0.1f},
        {keys::SauceToDiamondRatio, -1.0f},     {keys::SeasoningToDiamondRatio, 0.0f},
        {keys::EndGameBuyNowMultiplier, -2.0f},
    };
    // Only one factor is bad in each case, but all four prices are asked, so a bad value that
    // reached any of them would show. The log has to name the key that was replaced.
    for (const Case& c : cases) {
        setRemote(c.key, c.value);
        eng::LogCapture log;
        const PriceFactors f = factors();
        EXPECT_TRUE(log.containsPart(std::string(c.key))) << c.key;
        EXPECT_GT(app::economy::DiamondsForCoins(15, f), 0) << c.key;
        EXPECT_GT(app::economy::DiamondsForSauceRefill(0, f), 0) << c.key;
        EXPECT_GT(app::economy::DiamondsForSeasonings({{5, 0}}, f), 0) << c.key;
        EXPECT_GT(app::economy::QuickBuyPriceOf(app::InventoryItemType::Outfit, 20, false, f).cost,
                  0)
            << c.key;
        // Any positive factor passes the guard, so 0.1 serves for each key, although the sauce
        // default is 0.02. Left in place, the bad value would carry over into the next cases.
        setRemote(c.key, PriceFactors{}.coinToDiamond);  // back to something sound
    }
    // Whole-number settings are guarded too: a cost of 0 falls back to 5, and a maximum of -3 to
    // 75.
    setRemote(keys::SinglePlayerExtraMoveCost, 0);
    EXPECT_EQ(app::economy::DiamondsForExtraMoves(factors()), 5);
    setRemote(keys::MaxSauce, -3);
    EXPECT_EQ(factors().maxSauce, 75);
}

TEST_F(PriceFactorsTest, WithoutSettingsTheDefaultsPrice) {
    const PriceFactors f = PriceFactors::FromRemote(nullptr);
    EXPECT_FLOAT_EQ(f.coinToDiamond, 0.1f);
    EXPECT_EQ(f.recipeRefillCost, 1);
}

}  // namespace
