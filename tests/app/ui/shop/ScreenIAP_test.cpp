// The shop: the remembered tab, the overlay while a store that needs the
// internet has no connection (checked off the main thread), purchases paid
// even after the shop has closed, a failed purchase told and not paid, and
// emotes bought with coins.
#include "app/ui/shop/ScreenIAP.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "app/data/CURRENCY_TYPE.h"
#include "app/data/FoodmojiData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/ui/ShopFixture.h"
#include "app/ui/shop/ShopProducts.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "platform/http/InProcessHttpClient.h"
#include "pw/net/InternetCheck.h"

namespace {

using app::FLOW;
using app::ScreenIAP;
using Tab = ScreenIAP::TAB_TYPE;

class ScreenIAPTest : public test::ShopFixture {
protected:
    ScreenIAPTest() { load(); }
    ScreenIAP* open() { return openScreen<ScreenIAP>("InAppPurchaseScreen"); }
    bool emoteOwned(int id) {
        const app::FoodmojiData* emote = app::Database::Foodmojis().get(id);
        return emote && emote->SaveData() && emote->SaveData()->Owned();
    }
};

TEST_F(ScreenIAPTest, OpensOnTheRememberedTabAndRemembersTheLastOne) {
    ScreenIAP::DefaultTab = Tab::Diamond;  // the top bar's diamond button
    auto* shop = open();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->pageShown(Tab::Diamond));
    EXPECT_FALSE(shop->pageShown(Tab::Item));
    ASSERT_TRUE(shop->currentTabName);
    EXPECT_EQ(shop->currentTabName->text(), app::I18n::GetString("iap_diamonds_title"));
    shop->ToggleShowItems();
    EXPECT_TRUE(shop->pageShown(Tab::Item));
    EXPECT_FALSE(shop->pageShown(Tab::Diamond));
    shop->OnClickClose();
    EXPECT_EQ(raisedCount(FLOW::IAP_MENU_CLOSE), 1);
    world.destroyImmediate(&shop->gameObject());
    // The hub's shop button sets no tab.
    auto* again = open();
    EXPECT_TRUE(again->pageShown(Tab::Item));
    EXPECT_EQ(ScreenIAP::DefaultTab, Tab::Item);
}

TEST_F(ScreenIAPTest, ATabOutsideTheFourLeavesEveryPageHidden) {
    auto* shop = open();
    shop->SetScreenActiveVisibilities(static_cast<Tab>(7));
    for (int i = 0; i < ScreenIAP::kTabs; ++i)
        EXPECT_FALSE(shop->pageShown(static_cast<Tab>(i)));
}

TEST_F(ScreenIAPTest, WithoutAConnectionThePagesStayCovered) {
    purchases.setNeedsInternet(true);
    platform::InProcessHttpClient http;  // fails: no network
    world.setService<platform::HttpClient>(&http);
    auto* shop = open();
    ASSERT_TRUE(shop->overlay);
    if (auto* check = shop->gameObject().getComponent<pw::InternetCheck>()) check->waitForAnswer();
    seconds(0.1);
    EXPECT_TRUE(shop->covered());
    shop->OnClickBuyProduct("diamonds_100");
    EXPECT_EQ(purchases.count("purchase"), 0);
}

TEST_F(ScreenIAPTest, TheConnectionIsCheckedWhileFramesGoOn) {
    purchases.setNeedsInternet(true);
    platform::InProcessHttpClient http;
    http.respond(200, R"(<html itemscope itemtype="http://schema.org/WebPage">)");
    http.hold();
    world.setService<platform::HttpClient>(&http);
    auto* shop = open();
    http.waitForRequests(1);
    seconds(0.2);  // the worker waits on the network; frames go on
    EXPECT_TRUE(shop->covered());
    http.release();
    if (auto* check = shop->gameObject().getComponent<pw::InternetCheck>()) check->waitForAnswer();
    seconds(0.1);
    EXPECT_FALSE(shop->covered());
}

TEST_F(ScreenIAPTest, AConnectionCheckThatNeverAnswersDoesNotHoldUpTheFrames) {
    purchases.setNeedsInternet(true);
    platform::InProcessHttpClient http;
    http.respond(200, R"(<html itemscope itemtype="http://schema.org/WebPage">)");
    http.hold();  // the network says nothing until released
    world.setService<platform::HttpClient>(&http);
    // The frames run on a helper thread, so that a check made on the frame's
    // thread shows as a failure here rather than as a test that never ends.
    ScreenIAP* shop = nullptr;
    auto frames = std::async(std::launch::async, [&] {
        shop = open();
        seconds(0.5);
    });
    const bool ran = frames.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    http.release();
    frames.get();
    ASSERT_TRUE(ran) << "opening the shop waited for the network";
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->covered());
    if (auto* check = shop->gameObject().getComponent<pw::InternetCheck>()) check->waitForAnswer();
    seconds(0.1);
    EXPECT_FALSE(shop->covered());
}

TEST_F(ScreenIAPTest, APurchaseAnsweredAfterTheShopClosedIsStillPaid) {
    auto* shop = open();
    EXPECT_FALSE(shop->covered());  // the device's own store needs no internet
    player().setDiamonds(5);
    shop->OnClickBuyProduct("diamonds_550");
    world.destroyImmediate(&shop->gameObject());
    seconds(0.1);
    EXPECT_EQ(player().Diamonds(), 555);
}

TEST_F(ScreenIAPTest, AFailedPurchaseIsToldAndPaysNothing) {
    auto* shop = open();
    player().setDiamonds(5);
    purchases.failNextPurchase("cancelled");
    shop->OnClickBuyProduct("diamonds_100");
    seconds(0.1);
    EXPECT_EQ(player().Diamonds(), 5);
    EXPECT_EQ(raisedCount(FLOW::PROMPT_CONTINUE_OPEN), 1);
    eng::LogCapture log;
    EXPECT_FALSE(app::payProduct("diamonds_999999", nullptr, nullptr));
    EXPECT_EQ(player().Diamonds(), 5);
    EXPECT_TRUE(log.containsPart("Unknown product"));
}

TEST_F(ScreenIAPTest, EmotesAreBoughtWithCoinsOrTheMissingCoinsWithDiamonds) {
    auto* shop = open();
    const int cost = app::Database::Foodmojis().get(1)->BaseCost();
    player().setCoins(cost + 5);
    shop->OnClickBuyEmote(1);
    EXPECT_TRUE(emoteOwned(1));
    EXPECT_EQ(player().Coins(), 5);
    shop->OnClickBuyEmote(1);  // owned: nothing more
    EXPECT_EQ(player().Coins(), 5);

    shop->OnClickBuyEmote(2);
    EXPECT_FALSE(emoteOwned(2));
    EXPECT_EQ(raisedCount(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN), 1);
    EXPECT_EQ(pw::Cloud::getInt("int_remaining_coins_needed"),
              app::Database::Foodmojis().get(2)->BaseCost() - 5);
    app::ConstantsEvent::dispatchPurchaseAction();  // the prompt was paid
    EXPECT_TRUE(emoteOwned(2));
    EXPECT_EQ(player().Coins(), 0);
}

TEST_F(ScreenIAPTest, TheSauceRefillGoesThroughTheDiamondPrompt) {
    auto* shop = open();
    shop->OnClickRefillSauce();
    EXPECT_EQ(raisedCount(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN), 1);
    const auto type = pw::Cloud::getObject<app::CURRENCY_TYPE>("currency_type");
    ASSERT_TRUE(type);
    EXPECT_EQ(*type, app::CURRENCY_TYPE::SAUCE);
}

}  // namespace
