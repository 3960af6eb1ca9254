// The daily deal popup follows the remote deal id (pictures and featured
// item by the deal table, an unknown id shown as deal 0) and cannot sell
// an owned item twice; the new item popup never counts a kingdom as owned.
#include <gtest/gtest.h>

#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/ui/ShopFixture.h"
#include "app/ui/shop/ScreenNewItem.h"
#include "app/ui/shop/ScreenSpecialOffer.h"
#include "app/ui/shop/SpecialDeals.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

using app::FLOW;
using app::ScreenSpecialOffer;

// Drives the two shop popups and reads the outcome back from their widgets, the purchase count,
// the player's data and the raised flow events. The remote deal values are set before the load and
// the screen opens last, so a test either takes that order from offer() or repeats it with its own
// step in between. Click handlers are called directly, so a disabled button does not stop them.
class ShopPopupsTest : public test::ShopFixture {
protected:
    ScreenSpecialOffer* offer(int dealId) {
        remote.set("IAP_deal_of_day_ID", dealId);
        // Fixed at 250 so that the tests can expect an exact label and an exact coin balance.
        remote.set("IAP_bonus_coin_sale", 250);
        load();
        return openScreen<ScreenSpecialOffer>("SpecialOffer");
    }
    // A missing object counts as hidden, so a false result does not prove that the object exists.
    static bool shown(const eng::GameObject* o) { return o && o->activeSelf(); }
};

struct DealCase {
    int id;
    bool animation, image;
    app::DealItem item;
};

TEST_F(ShopPopupsTest, TheDealTableDecidesPicturesAndItem) {
    // Deal 13 sets both picture flags, which shows that they are independent and not one choice
    // between two.
    const DealCase cases[] = {{0, true, false, app::DealItem::None},
                              {1, true, false, app::DealItem::None},
                              {5, false, true, app::DealItem::Emote},
                              {13, true, true, app::DealItem::Outfit},
                              {14, false, true, app::DealItem::Emote}};
    for (const DealCase& c : cases) {
        const app::SpecialDeal& deal = app::SpecialDealFor(c.id);
        EXPECT_EQ(deal.animated, c.animation) << c.id;
        EXPECT_EQ(deal.still, c.image) << c.id;
        EXPECT_EQ(deal.item, c.item) << c.id;
    }
    EXPECT_EQ(app::SpecialDealFor(5).itemID, 4);  // index 3 of the featured ids
}

TEST_F(ShopPopupsTest, AnOutfitDealShowsBothPicturesAndTheBonus) {
    auto* screen = offer(13);
    ASSERT_TRUE(screen && screen->specialDealImage && screen->specialDealAnimation);
    EXPECT_TRUE(shown(screen->specialDealAnimation));
    EXPECT_TRUE(shown(&screen->specialDealImage->gameObject()));
    EXPECT_EQ(screen->bonusCoinText->text(),
              app::I18n::GetStringFormat("iap_bonus_coin_sale", 250));
    EXPECT_TRUE(screen->buyButton->interactable());
}

TEST_F(ShopPopupsTest, AnOwnedFeaturedEmoteCannotBeBoughtAgain) {
    remote.set("IAP_deal_of_day_ID", 5);
    load();
    // Ownership is set after load(), which supplies the emote, and before the screen opens, which
    // is when the button state is decided. offer() does both in one call and leaves no room for
    // this.
    app::Database::Foodmojis().get(4)->SaveData()->setOwned(true);
    auto* screen = openScreen<ScreenSpecialOffer>("SpecialOffer");
    EXPECT_FALSE(shown(screen->specialDealAnimation));
    EXPECT_FALSE(screen->buyButton->interactable());
    EXPECT_EQ(screen->buyText->text(), app::I18n::GetString("iap_owned"));
    // The call goes past the disabled button, so the handler itself has to refuse the owned item.
    screen->OnClickBuy();
    EXPECT_EQ(purchases.count("purchase"), 0);
}

TEST_F(ShopPopupsTest, BuyingTheDealPaysBonusAndItemThenMovesOn) {
    auto* screen = offer(13);
    // Starting from zero makes the final balance the bonus alone: 0 + 250 = 250.
    player().setCoins(0);
    screen->OnClickBuy();
    // The second click comes before any time has passed, and must not start a second purchase.
    screen->OnClickBuy();
    seconds(0.1);
    EXPECT_EQ(purchases.count("purchase"), 1);
    EXPECT_EQ(player().Coins(), 250);
    EXPECT_TRUE(app::Database::Outfits().get(3)->SaveData()->Owned());
    EXPECT_EQ(raisedCount(FLOW::SPECIAL_OFFER_CLOSE), 1);
    EXPECT_EQ(nextPopups, 1);
}

TEST_F(ShopPopupsTest, AnUnknownDealIdShowsDealZero) {
    // The capture starts before offer(), because the message is logged while the popup is being
    // set up.
    eng::LogCapture log;
    auto* screen = offer(99);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shown(screen->specialDealAnimation));
    EXPECT_FALSE(shown(&screen->specialDealImage->gameObject()));
    EXPECT_TRUE(log.containsPart("No deal 99"));
}

TEST_F(ShopPopupsTest, TheNewItemPopupChecksOwnershipButNeverForAKingdom) {
    load();
    auto* screen = openScreen<app::ScreenNewItem>("NewItemScreen");
    ASSERT_TRUE(screen && screen->iapButton);
    EXPECT_TRUE(screen->iapButton->interactable());
    // The popup's own item id is looked up among the emotes here. Saving it as owned does not
    // touch the open popup, so the button changes only with the refresh that follows.
    app::Database::Foodmojis().get(screen->itemManifestID)->SaveData()->setOwned(true);
    screen->RefreshIAPButton();
    EXPECT_FALSE(screen->iapButton->interactable());

    // Enabled again by hand, so the check below shows that the refresh leaves a kingdom's button
    // on, not that it turns it back on.
    screen->iapButton->setInteractable(true);
    screen->itemType = app::InventoryItemType::Kingdom;
    screen->itemManifestID = 0;
    screen->RefreshIAPButton();
    EXPECT_TRUE(screen->iapButton->interactable());
    // Buying here makes no purchase: it closes the popup and opens the shop on its item tab.
    screen->OnClickBuy();
    EXPECT_EQ(app::ScreenIAP::DefaultTab, app::ScreenIAP::TAB_TYPE::Item);
    EXPECT_EQ(raisedCount(FLOW::NEW_ITEM_CLOSE), 1);
    EXPECT_EQ(raisedCount(FLOW::IAP_MENU_OPEN), 1);
    EXPECT_EQ(nextPopups, 1);
}

}  // namespace
