/*
 * Checks the currency bar and the reward screen it feeds against a real player record. A change to
 * the player's coins, diamonds or experience makes the bar count or fill over several frames, and
 * a full bar raises the level and puts a reward in a static queue. The reward screen takes one
 * entry from that queue each time it opens, pays it and, when closed, asks either for the next one
 * or for the end of the sequence. As the queue is shared and static, a test that goes through
 * several levels must empty it between them.
 */
#include "app/ui/currency/ScreenInventoryDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/I18n.h"
#include "app/ui/ScreenIAP.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/prompts/EconomyFixture.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "pw/screens/ScreenManager.h"

namespace {

using app::FLOW;
using app::ScreenInventoryDisplay;

class CurrencyBarTest : public test::EconomyFixture {
protected:
    ScreenInventoryDisplay* bar() { return open<ScreenInventoryDisplay>("InventoryDisplayScreen"); }
    // The bar is filled by scaling it sideways, so the x scale is its share of a full level and 0
    // is empty.
    static float fill(const ScreenInventoryDisplay* b) {
        return b->xpBar->transform().localScale().x;
    }
};

TEST_F(CurrencyBarTest, ShowsTheBalancesAndLevelAtOnceThenCountsEachChange) {
    player().setCoins(100);
    player().setDiamonds(7);
    player().setLevel(4);
    auto* b = bar();
    ASSERT_TRUE(b && b->coinCountText && b->diamondCountText && b->currentLevel && b->nextLevel);
    EXPECT_EQ(b->coinCountText->text(), "100");
    EXPECT_EQ(b->diamondCountText->text(), "7");
    EXPECT_EQ(b->currentLevel->text(), "4");
    EXPECT_EQ(b->nextLevel->text(), "5");

    // A gap of 3 is counted one by one. The first step is taken inside setCoins, so the list
    // starts at 101 before any frame has run, goes on to 102 and 103 and then stays there.
    player().setCoins(103);
    std::vector<std::string> shown{b->coinCountText->text()};
    for (int i = 0; i < 4; ++i) {
        frame();
        shown.push_back(b->coinCountText->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"101", "102", "103", "103", "103"}));
    ASSERT_TRUE(b->coinEarnGlow);
    EXPECT_FALSE(b->coinEarnGlow->activeSelf());  // only while it counts

    // From 7 to 10000 in single steps would take far too long, so a large gap moves in bigger
    // ones: still counting after 0.3 s, finished by 0.7 s.
    player().setDiamonds(10000);
    seconds(0.3);
    EXPECT_NE(b->diamondCountText->text(), "10000");
    seconds(0.4);
    EXPECT_EQ(b->diamondCountText->text(), "10000");
}

TEST_F(CurrencyBarTest, AFullBarRaisesTheLevelEmptiesTheExperienceAndQueuesTheReward) {
    struct Case {
        int level;
        app::REWARD_TYPE type;
        int amount;
    };
    // The reward depends on the level being left: level 1 pays 100 coins, level 4 pays 5 diamonds.
    const Case cases[] = {{1, app::REWARD_TYPE::COIN, 100}, {4, app::REWARD_TYPE::DIAMOND, 5}};
    for (const Case& c : cases) {
        app::ScreenProgressionRewards::resetForTests();
        flows.clear();
        // The level and the empty experience are set before the bar opens, so they are its
        // starting point and not a change to play.
        player().setLevel(c.level);
        player().setExp(0);
        auto* b = bar();
        int finished = 0;
        auto id = ScreenInventoryDisplay::OnExpBarFinishUpdate.subscribe([&] { ++finished; });
        // Far more than a level needs, yet it buys one level: the rest is dropped and the
        // experience starts again from zero.
        player().setExp(100000);
        seconds(1.2);
        EXPECT_EQ(player().Level(), c.level + 1);
        EXPECT_EQ(player().Exp(), 0.0f);
        EXPECT_FLOAT_EQ(fill(b), 0.0f);
        EXPECT_EQ(b->currentLevel->text(), std::to_string(c.level + 1));
        ASSERT_EQ(app::ScreenProgressionRewards::rewardType.size(), 1u);
        EXPECT_EQ(app::ScreenProgressionRewards::rewardType[0], c.type);
        EXPECT_EQ(app::ScreenProgressionRewards::rewardValues[0], std::vector<int>{c.amount});
        EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_OPEN));
        seconds(2.5);  // the empty bar's own run follows
        // The bar finishes twice, once when it fills up and once for the run of the emptied bar.
        EXPECT_EQ(finished, 2);
        EXPECT_EQ(player().Level(), c.level + 1);  // one level per run
        id.reset();
        // Destroyed at once, so the next round's changes to the player are not also played, and
        // rewarded, by this bar.
        world->destroyImmediate(&b->gameObject());
    }
}

TEST_F(CurrencyBarTest, AwayFromTheHubTheAvatarButtonIsHiddenAndTheShopButtonsPickTheirTab) {
    auto* b = bar();
    ASSERT_TRUE(b->avatarButtonObj);
    EXPECT_FALSE(b->avatarButtonObj->activeSelf());
    b->OnClickBuyCoins();
    // The coin button leads to the Special tab and the diamond button to the Diamond tab. The tab
    // is a static that the shop reads, so it has to be set by the click.
    EXPECT_EQ(app::ScreenIAP::DefaultTab, app::ScreenIAP::TAB_TYPE::Special);
    b->OnClickBuyDiamonds();
    EXPECT_EQ(app::ScreenIAP::DefaultTab, app::ScreenIAP::TAB_TYPE::Diamond);
    EXPECT_TRUE(raised(FLOW::IAP_MENU_OPEN));
}

TEST_F(CurrencyBarTest, TheRewardRevealPaysWhatWasQueuedWhenShown) {
    player().setCoins(10);
    player().setDiamonds(1);
    // Two rewards are queued, but each opening of the screen shows and pays one, in the order they
    // were added.
    app::ScreenProgressionRewards::InitRewards(app::REWARD_TYPE::COIN, {100},
                                               app::PROGRESSION_TYPE::MILESTONE_REWARD);
    app::ScreenProgressionRewards::InitRewards(app::REWARD_TYPE::DIAMOND, {5},
                                               app::PROGRESSION_TYPE::MILESTONE_REWARD);
    auto* reveal = open<app::ScreenProgressionRewards>("ProgressionRewards");
    ASSERT_TRUE(reveal && !reveal->rewardsText.empty() && reveal->rewardsText[0]);
    EXPECT_EQ(reveal->rewardsText[0]->text(),
              app::I18n::GetStringFormat("progreward_coins_earned", 100));
    // Paid on opening, before the close button is touched: 10 + 100 = 110. A player who leaves
    // early does not lose the reward.
    EXPECT_EQ(player().Coins(), 110);
    // Gives the reveal time to play before the click on close.
    frames(90);
    reveal->OnClickClose();
    pw::Screens::ScreenManager::CloseScreen("ProgressionRewards");
    EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_OPEN));  // the next one
    reveal = open<app::ScreenProgressionRewards>("ProgressionRewards");
    ASSERT_TRUE(reveal);
    EXPECT_EQ(reveal->rewardsText[0]->text(),
              app::I18n::GetStringFormat("progreward_diamonds_earned", 5));
    EXPECT_EQ(player().Diamonds(), 6);
    frames(90);
    reveal->OnClickClose();
    // The second click must do nothing more: the balance stays at 1 + 5 = 6.
    reveal->OnClickClose();
    pw::Screens::ScreenManager::CloseScreen("ProgressionRewards");
    EXPECT_EQ(player().Diamonds(), 6);
    EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_CLOSE));
    EXPECT_TRUE(app::ScreenProgressionRewards::rewardType.empty());
}

// A queued reward of a kind this build does not know: logged, nothing paid,
// and the screen still closes.
TEST_F(CurrencyBarTest, TheRewardRevealSkipsAnUnknownKind) {
    player().setCoins(10);
    player().setDiamonds(1);
    // The cast makes a kind outside the known ones. The amount of 500 would stand out in either
    // balance if it were paid as something else.
    app::ScreenProgressionRewards::InitRewards(static_cast<app::REWARD_TYPE>(42), {500},
                                               app::PROGRESSION_TYPE::OFFER_REWARD);
    // Starts before the screen opens, so the message is caught whether it is logged on opening or
    // on closing.
    eng::LogCapture log;
    auto* reveal = open<app::ScreenProgressionRewards>("ProgressionRewards");
    ASSERT_TRUE(reveal);
    reveal->OnClickClose();
    EXPECT_TRUE(log.containsPart("A reward of kind 42 cannot be paid"));
    EXPECT_EQ(player().Coins(), 10);
    EXPECT_EQ(player().Diamonds(), 1);
    EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_CLOSE));
}

}  // namespace
