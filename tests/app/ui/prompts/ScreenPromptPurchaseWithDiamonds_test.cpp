/*
 * Checks what the diamond prompt charges for different kinds of purchase and what a payment
 * changes: diamonds, coins, an idle run and the action sent to the opener. A request travels
 * through PurchaseHandOver: the test calls Ask, the prompt picks it up on opening, and the
 * fixture's handler counts the purchase actions and notes their kind. Whatever the price depends
 * on, such as sauce, remote ratio or run end, has to be set before the prompt opens. Payment takes
 * effect at once, while the close flow follows after a short delay.
 */
#include "app/ui/prompts/ScreenPromptPurchaseWithDiamonds.h"

#include <gtest/gtest.h>

#include "app/data/DateText.h"
#include "app/data/RemoteSettingsKeys.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "app/ui/prompts/EconomyFixture.h"
#include "app/ui/prompts/ScreenPromptPurchaseWithCoins.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"

namespace {

using app::CURRENCY_TYPE;
using app::FLOW;
using app::PurchaseHandOver;
using app::ScreenPromptPurchaseWithDiamonds;
namespace keys = app::RemoteSettingsKeys;

class DiamondPromptTest : public test::EconomyFixture {
protected:
    // Ask comes first because open() already runs the prompt's first frame. The defaults, world -1
    // and 0 coins, are the values an empty hand-over reads as.
    ScreenPromptPurchaseWithDiamonds* ask(CURRENCY_TYPE kind, int world = -1, int coins = 0) {
        PurchaseHandOver::Ask(kind, world, coins);
        return open<ScreenPromptPurchaseWithDiamonds>("PromptPurchaseWithDiamonds");
    }
    // A kingdom with its truck out on an idle run ending `secondsLeft` from now.
    void idleRun(int kingdom, int truckId, int level, double secondsLeft) {
        app::TruckSaveData& truck = inventory().GetTruckData(truckId);
        truck.setLevel(level);
        truck.setAssignedKingdomID(kingdom);
        app::KingdomSaveData& save = inventory().GetKingdomData(kingdom);
        save.setAssignedTruckID(truckId);
        // The end date is stored as text, counted from the current UTC time. A negative
        // `secondsLeft` gives a run that is already over.
        save.setIdleGameEndDate(
            app::DateText::formatGeneral(app::DateTime::UtcNow().addSeconds(secondsLeft)));
    }
};

TEST_F(DiamondPromptTest, EachKindIsPricedFromThePriceTable) {
    player().setVideoAdsWatched(3);  // no videos left: sauce is sold for diamonds
    // The city case passes no world, so the city to unlock comes from the player's record.
    player().setLunchBreakCityID(1);
    auto cityPrice = [](int id) { return app::Database::Cities().get(id)->DiamondsToUnlockCity(); };
    // A city price of 0 would look the same as a kind that sells nothing.
    ASSERT_GT(cityPrice(1), 0);
    struct Case {
        CURRENCY_TYPE kind;
        int coins;
        int sauce;
        int price;
    };
    // Ten coins cost one diamond, rounded up: 15 coins cost 2, 10 cost 1 and 200 cost 20. Sauce is
    // priced by how much is missing: 2 when empty, 1 at 70 and nothing at 75. Diamonds are not
    // sold for diamonds, so that kind stays at 0.
    const Case cases[] = {
        {CURRENCY_TYPE::COIN, 15, 0, 2},
        {CURRENCY_TYPE::COIN, 10, 0, 1},
        {CURRENCY_TYPE::SINGLE_PLAYER_REPLAY, 200, 0, 20},
        {CURRENCY_TYPE::SAUCE, 0, 70, 1},
        {CURRENCY_TYPE::SAUCE, 0, 75, 0},
        {CURRENCY_TYPE::SAUCE, 0, 0, 2},
        {CURRENCY_TYPE::SINGLE_PLAYER_TURNS, 0, 0, 5},
        {CURRENCY_TYPE::SINGLE_PLAYER_CITY_UNLOCK, 0, 0, cityPrice(1)},
        {CURRENCY_TYPE::DIAMOND, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Set before the prompt opens, since the sauce price depends on it.
        player().setSauce(c.sauce);
        auto* prompt = ask(c.kind, -1, c.coins);
        ASSERT_TRUE(prompt && prompt->diamondPriceText);
        EXPECT_EQ(prompt->diamondCost, c.price) << app::currencyTypeName(c.kind) << " " << c.coins;
        EXPECT_EQ(prompt->diamondPriceText->text(), std::to_string(c.price));
        world->destroyImmediate(&prompt->gameObject());
    }
}

TEST_F(DiamondPromptTest, SauceIsOfferedForAVideoWhileVideosAreLeft) {
    // One video is left: at 3 watched, as in the pricing test, sauce is sold for diamonds instead.
    player().setVideoAdsWatched(2);
    auto* prompt = ask(CURRENCY_TYPE::SAUCE);
    ASSERT_TRUE(prompt && prompt->videoAdButton && prompt->diamondButton);
    EXPECT_TRUE(prompt->offersVideo());
    EXPECT_TRUE(prompt->videoAdButton->activeSelf());
    EXPECT_FALSE(prompt->diamondButton->activeSelf());
    EXPECT_EQ(prompt->diamondCost, 0);
    // Emptied so that a refill by the hidden button, whose price is 0, would show.
    player().setSauce(0);
    prompt->PurchaseWithDiamonds();  // no free refill behind the hidden button
    EXPECT_EQ(player().Sauce(), 0);
    EXPECT_EQ(actions, 0);
    // Any value other than 0 will do; it makes the reset by the reward visible.
    app::ScreenPvpMatchmaking::matchCost = 3;
    prompt->DispatchAdvertisementReward();
    EXPECT_EQ(player().VideoAdsWatched(), 3);
    EXPECT_EQ(app::ScreenPvpMatchmaking::matchCost, 0);  // the next match is free
    EXPECT_TRUE(raised(FLOW::HUB_TO_MATCHMAKING));
}

TEST_F(DiamondPromptTest, ACoinPurchaseTakesTheDiamondsEmptiesTheCoinsAndTellsTheOpenerOnce) {
    player().setCoins(300);
    player().setDiamonds(25);
    auto* prompt = ask(CURRENCY_TYPE::COIN, -1, 200);
    // 200 coins at ten to a diamond; 25 - 20 leaves the 5 diamonds checked below.
    EXPECT_EQ(prompt->diamondCost, 20);
    prompt->PurchaseWithDiamonds();
    prompt->PurchaseWithDiamonds();  // a second click after paying does nothing
    EXPECT_EQ(player().Diamonds(), 5);
    // The 200 are the coins still missing, so the player's own 300 go into the purchase too and
    // nothing is left.
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(actionKind, CURRENCY_TYPE::COIN);
    // Paying does not close the prompt at once; the flow is raised only after the delay.
    EXPECT_FALSE(raised(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE));
    seconds(0.6);
    EXPECT_TRUE(raised(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE));
}

TEST_F(DiamondPromptTest, TooFewDiamondsLeadToTheNotEnoughPromptAndChargeNothing) {
    player().setDiamonds(1);
    player().setCoins(40);
    // 150 coins would cost 15 diamonds against a balance of 1, so neither balance may move.
    auto* prompt = ask(CURRENCY_TYPE::COIN, -1, 150);
    prompt->PurchaseWithDiamonds();
    EXPECT_TRUE(raised(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN));
    EXPECT_EQ(player().Diamonds(), 1);
    EXPECT_EQ(player().Coins(), 40);
    EXPECT_EQ(actions, 0);
}

// The coin prompt handing over used to clear the shared keys as it went,
// so the diamond prompt paid for nothing the opener recognised.
TEST_F(DiamondPromptTest, TheCoinToDiamondHandOverKeepsItsKind) {
    player().setCoins(30);
    player().setDiamonds(50);
    PurchaseHandOver::Ask(CURRENCY_TYPE::SINGLE_PLAYER_REPLAY);
    auto* coins = open<app::ScreenPromptPurchaseWithCoins>("PromptPurchaseWithCoins");
    ASSERT_TRUE(coins);
    coins->coinCost = 100;  // the level's replay price
    coins->PurchaseWithCoins();
    EXPECT_TRUE(raised(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN));
    // Opened before the coin prompt is closed, so that the two overlap as they do in the flow.
    auto* diamonds = open<ScreenPromptPurchaseWithDiamonds>("PromptPurchaseWithDiamonds");
    ASSERT_TRUE(diamonds);
    // The flow closes the coin prompt; it goes while the diamond prompt is open.
    pw::Screens::ScreenManager::CloseScreen("PromptPurchaseWithCoins");
    // Gives the closed coin prompt time to go; its going must not clear keys the diamond prompt
    // still needs.
    frames(3);
    EXPECT_EQ(PurchaseHandOver::Read().kind, CURRENCY_TYPE::SINGLE_PLAYER_REPLAY);
    // The prompt's own view of the request has to agree with the shared keys.
    EXPECT_EQ(diamonds->handOver().kind, CURRENCY_TYPE::SINGLE_PLAYER_REPLAY);
    EXPECT_EQ(diamonds->diamondCost, 7);  // 70 coins missing
    diamonds->PurchaseWithDiamonds();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(actionKind, CURRENCY_TYPE::SINGLE_PLAYER_REPLAY);
    EXPECT_EQ(player().Coins(), 30);  // a replay leaves the coins alone
    // 50 - 7: the diamonds pay only for the missing coins.
    EXPECT_EQ(player().Diamonds(), 43);
}

TEST_F(DiamondPromptTest, TheRestOfAnIdleRunFollowsTheClockAndNeverCredits) {
    // Kingdom 2: a run of 2 minutes; truck level 3 pays 30 coins.
    struct Case {
        double secondsLeft;
        int price;
    };
    // The price is the unearned share of the 30 coins at ten to a diamond, rounded up. With 60 of
    // 120 seconds left, 15 coins make 1.5 and so 2 diamonds; one second still costs 1. An overdue
    // run costs 0 however late it is, never a negative price.
    const Case cases[] = {{120, 3}, {60, 2}, {1, 1}, {-30, 0}, {-3600, 0}};
    for (const Case& c : cases) {
        idleRun(2, 1, 3, c.secondsLeft);
        // Set again for each case, so the balance afterwards depends on this case's price alone.
        player().setDiamonds(4);
        auto* prompt = ask(CURRENCY_TYPE::TIME, 2);
        EXPECT_EQ(prompt->diamondCost, c.price) << c.secondsLeft;
        prompt->PurchaseWithDiamonds();
        EXPECT_EQ(player().Diamonds(), 4 - c.price) << c.secondsLeft;
        // The end date is cleared even when finishing the run was free.
        EXPECT_EQ(inventory().GetKingdomData(2).IdleGameEndDate(), "");
        world->destroyImmediate(&prompt->gameObject());
    }
}

TEST_F(DiamondPromptTest, FinishingAnotherKingdomsRunPaysItsHarvestByLevelWithoutAnAction) {
    // With the player in kingdom 0, kingdom 2 is the other one. Its harvest goes straight into the
    // balance, 5 + 30 = 35, and no action is sent.
    player().setKingdomID(0);
    player().setCoins(5);
    player().setDiamonds(10);
    idleRun(2, 1, 3, 60);
    auto* prompt = ask(CURRENCY_TYPE::TIME, 2);
    prompt->PurchaseWithDiamonds();
    EXPECT_EQ(player().Coins(), 35);  // 10 x level 3
    EXPECT_EQ(actions, 0);
    world->destroyImmediate(&prompt->gameObject());

    idleRun(0, 2, 1, 60);
    auto* own = ask(CURRENCY_TYPE::TIME, 0);
    own->PurchaseWithDiamonds();
    EXPECT_EQ(player().Coins(), 35);  // the hub collects its own kingdom's run
    // This is the first action of the whole test, so the run in kingdom 2 sent none.
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(actionKind, CURRENCY_TYPE::TIME);
}

TEST_F(DiamondPromptTest, ABadRemoteRatioNeitherGivesCoinsAwayNorPaysTheBuyer) {
    for (float ratio : {-0.25f, -0.5f}) {  // each bad value is logged once a run
        setRemote(keys::CoinToDiamondRatio, ratio);
        // Capture starts before the prompt opens, because pricing the purchase is what logs the
        // bad ratio.
        eng::LogCapture log;
        player().setDiamonds(10);
        auto* prompt = ask(CURRENCY_TYPE::COIN, -1, 50);
        EXPECT_EQ(prompt->diamondCost, 5) << ratio;  // the default ratio
        EXPECT_TRUE(log.containsPart("IAP_coin_to_diamond_exchange_rate")) << ratio;
        prompt->PurchaseWithDiamonds();
        // 10 - 5: a negative ratio used as it stands could have made the price negative and raised
        // the balance.
        EXPECT_EQ(player().Diamonds(), 5) << ratio;
        world->destroyImmediate(&prompt->gameObject());
    }
}

TEST_F(DiamondPromptTest, ANegativeSpendChargesAndCreditsNothing) {
    player().setDiamonds(10);
    eng::LogCapture log;
    // Calls the spend directly, without a prompt. Subtracting -7 would have turned 10 diamonds
    // into 17.
    player().SpendDiamonds(-7, "buy_with_diamonds_TIME");
    EXPECT_EQ(player().Diamonds(), 10);
    EXPECT_TRUE(log.containsPart("is below 0; nothing spent"));
}

TEST_F(DiamondPromptTest, TheHandOverKeysAreClearedWhenTheLastPromptGoes) {
    // All three values differ from the empty ones, so the checks below can tell that each was
    // cleared.
    auto* prompt = ask(CURRENCY_TYPE::SAUCE, 3, 9);
    pw::Screens::ScreenManager::CloseScreen("PromptPurchaseWithDiamonds");
    // The prompt goes in the frames after CloseScreen, and `prompt` must not be used from here on.
    frames(2);
    (void)prompt;
    const PurchaseHandOver left = PurchaseHandOver::Read();
    EXPECT_FALSE(left.kind);
    EXPECT_EQ(left.worldId, -1);
    EXPECT_EQ(left.coinsNeeded, 0);
}

TEST_F(DiamondPromptTest, AKeyHoldingSomethingElseSellsNothing) {
    // Writes a string under the key instead of the enum value. The text names a real kind, but the
    // stored type is wrong, so it must not be accepted.
    pw::Cloud::set(app::CLOUD::CURRENCY_TYPE, std::any(std::string("SAUCE")));
    player().setDiamonds(9);
    eng::LogCapture log;
    auto* prompt = open<ScreenPromptPurchaseWithDiamonds>("PromptPurchaseWithDiamonds");
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(log.containsPart("\"currency_type\" holds no currency kind"));
    EXPECT_EQ(prompt->diamondCost, 0);
    EXPECT_FALSE(prompt->handOver().kind.has_value());
    // The 9 diamonds would be enough for many purchases, but without a kind there is nothing to
    // charge for and no opener to tell.
    prompt->PurchaseWithDiamonds();
    EXPECT_EQ(player().Diamonds(), 9);
    EXPECT_EQ(actions, 0);
    // The prompt can still be closed by hand, so the player is not stuck in it.
    prompt->OnClickClose();
    EXPECT_TRUE(raised(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE));
}

}  // namespace
