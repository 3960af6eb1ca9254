// The quest log: claiming pays once and either keeps the card claimed
// (given today) or replaces the quest (a starting quest, or given earlier);
// dismissing draws another quest of the same size; out-of-range cards and
// unfinished quests pay nothing; a reward kind the game does not know pays
// nothing; opening marks the log as seen and closing tells the hub first.
#include "app/ui/quests/ScreenQuestLog.h"

#include <gtest/gtest.h>

#include "app/data/QuestData.h"
#include "app/data/save/QuestSaveData.h"
#include "app/ui/ShopFixture.h"
#include "app/ui/quests/DisplayQuest.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"

namespace {

using app::FLOW;
using app::ScreenQuestLog;

// Every helper takes a slot number and looks the quest up afresh on each call. After a claim or a
// dismissal has replaced a quest, quest(slot) and progress(slot) therefore mean the new one, so
// anything needed from the old quest must be read first.
class ScreenQuestLogTest : public test::ShopFixture {
protected:
    ScreenQuestLogTest() {
        load();
        player().InitializeQuests();
    }
    int questId(int slot) { return player().QuestIDs()[static_cast<std::size_t>(slot)]; }
    // The table hands out const records. The cast lets a test alter one, as the unknown reward
    // kind test does. The lookup result is dereferenced unchecked, so the slot must hold an id the
    // table knows.
    app::QuestData& quest(int slot) {
        return const_cast<app::QuestData&>(*app::Database::Quests().get(questId(slot)));
    }
    app::QuestSaveData& progress(int slot) { return *quest(slot).SaveData(); }
    // Sets progress to exactly the threshold, the least that counts as finished. Going back 30
    // hours, more than a full day, lands on an earlier date whatever time of day Today() carries.
    void finish(int slot, bool original, bool today) {
        progress(slot).setProgressTracker(quest(slot).CompletionThreshold());
        progress(slot).setIsOriginalQuest(original);
        progress(slot).setDateCreated(today ? app::DateTime::Today()
                                            : app::DateTime::Today().addHours(-30));
    }
    ScreenQuestLog* open() { return openScreen<ScreenQuestLog>("QuestLog"); }
    // Picks the currency from the quest now in the slot, so before and after values compare only
    // while that quest stays there.
    int balance(int slot) {
        return quest(slot).RewardType() == app::QuestRewardType::Diamond ? player().Diamonds()
                                                                         : player().Coins();
    }
};

TEST_F(ScreenQuestLogTest, AQuestGivenTodayStaysClaimedAndPaysOnce) {
    finish(0, false, true);
    auto* log = open();
    ASSERT_TRUE(log && log->questDisplays[0]);
    const int before = balance(0);
    const int id = questId(0);
    log->OnClaimRewardButtonClick(0);
    // The second claim comes with no time in between, so the first must already have blocked it.
    // The balance may rise by one base reward, not two.
    log->OnClaimRewardButtonClick(0);
    seconds(0.5);
    EXPECT_EQ(balance(0), before + quest(0).QuestBaseReward());
    EXPECT_EQ(questId(0), id);
    EXPECT_TRUE(progress(0).Claimed());
    EXPECT_TRUE(log->questDisplays[0]->claimedMark->activeSelf());
}

TEST_F(ScreenQuestLogTest, AStartingOrEarlierQuestIsReplacedAfterItsClaim) {
    // The flag drives both arguments of finish, so each pass has one reason for replacement: a
    // starting quest dated today, then an ordinary quest 30 hours old.
    for (bool original : {true, false}) {
        player().InitializeQuests();
        finish(1, original, original);  // a starting quest given today, or one given earlier
        auto* log = open();
        const int id = questId(1);
        const int reward = quest(1).QuestBaseReward();
        // Reward and currency are kept from before the claim. Once the slot is refilled,
        // balance(1) could read the other currency.
        const bool diamonds = quest(1).RewardType() == app::QuestRewardType::Diamond;
        const int before = diamonds ? player().Diamonds() : player().Coins();
        log->OnClaimRewardButtonClick(1);
        log->OnClaimRewardButtonClick(1);  // while it shrinks: not paid again
        seconds(0.6);
        EXPECT_EQ((diamonds ? player().Diamonds() : player().Coins()), before + reward);
        EXPECT_NE(questId(1), id) << original;
        EXPECT_EQ(quest(1).SizeType(), app::QuestSizeType::Medium);
        // The card shrinks during the swap and must be back at full size for the new quest.
        EXPECT_FLOAT_EQ(log->questDisplays[1]->transform().localScale().x, 1.0f);
        // Removes this pass's screen at once, so the next pass opens its own log without the old
        // one beside it.
        world.destroyImmediate(&log->gameObject());
    }
}

TEST_F(ScreenQuestLogTest, DismissingDrawsAnotherQuestOfTheSameSize) {
    auto* log = open();  // the starting quests may be dismissed
    const int id = questId(2);
    log->OnDismissButtonClick(2);
    seconds(0.6);
    EXPECT_NE(questId(2), id);
    // Size belongs to the slot: the replacement in slot 1 must be Medium and the one here Large.
    EXPECT_EQ(quest(2).SizeType(), app::QuestSizeType::Large);
}

TEST_F(ScreenQuestLogTest, OutOfRangeOrUnfinishedClaimsPayNothing) {
    auto* log = open();
    // Both balances are watched, since the quest in slot 0 may pay either currency.
    const int coins = player().Coins(), diamonds = player().Diamonds();
    // These are the nearest values on either side of slots 0 to 2.
    for (int d : {-1, 3}) {
        log->OnClaimRewardButtonClick(d);
        log->OnDismissButtonClick(d);
    }
    log->OnClaimRewardButtonClick(0);  // not finished
    seconds(0.5);
    EXPECT_EQ(player().Coins(), coins);
    EXPECT_EQ(player().Diamonds(), diamonds);
}

TEST_F(ScreenQuestLogTest, AnUnknownRewardKindPaysNothing) {
    finish(0, false, true);
    // The quest is finished and otherwise claimable, so only the kind can stop the payment. It
    // must also stay unclaimed.
    quest(0).rewardType = static_cast<app::QuestRewardType>(7);
    auto* log = open();
    const int coins = player().Coins(), diamonds = player().Diamonds();
    eng::LogCapture capture;
    log->OnClaimRewardButtonClick(0);
    EXPECT_EQ(player().Coins(), coins);
    EXPECT_EQ(player().Diamonds(), diamonds);
    EXPECT_FALSE(progress(0).Claimed());
    EXPECT_TRUE(capture.containsPart("unknown reward kind 7"));
}

TEST_F(ScreenQuestLogTest, OpeningMarksTheLogSeenClosingTellsTheHubFirst) {
    std::vector<std::string> order;
    ScreenQuestLog::OnQuestLogScreenClose.add([&] { order.push_back("badge"); });
    app::GameStateHub::MoveToNextFlow.add([&] { order.push_back("next popup"); });
    auto* log = open();
    EXPECT_EQ(prefs.getInt("openedQuestlog"), 1);
    log->OnClickClose();
    EXPECT_EQ(order, (std::vector<std::string>{"badge", "next popup"}));
    EXPECT_EQ(raisedCount(FLOW::QUEST_LOG_CLOSE), 1);
    // The event is static and its listener refers to the local vector, so it has to go before the
    // test returns.
    ScreenQuestLog::OnQuestLogScreenClose.clear();
}

// The first four flags are the quest's state, the last three the controls expected on the card.
struct CardCase {
    bool original, today, finished, claimed;
    bool claimShown, dismissShown, claimedShown;
};

TEST_F(ScreenQuestLogTest, TheCardShowsWhatTheQuestAllows) {
    // At most one control shows per row. Dismiss needs an unfinished quest that is either a
    // starting one or from an earlier day; the second row is neither and shows nothing.
    const CardCase cases[] = {
        {true, true, false, false, false, true, false},    // a starting quest may go
        {false, true, false, false, false, false, false},  // given today: it stays
        {false, false, false, false, false, true, false},  // given earlier may go
        {false, true, true, false, true, false, false},    // finished: claim
        {false, true, true, true, false, false, true},     // claimed today
    };
    auto* log = open();
    app::DisplayQuest* card = log->questDisplays[0];
    ASSERT_TRUE(card && card->claimButton && card->dismissButton && card->claimedMark);
    for (const CardCase& c : cases) {
        // All four properties are written for each row, so nothing carries over from the row
        // before.
        progress(0).setIsOriginalQuest(c.original);
        progress(0).setDateCreated(c.today ? app::DateTime::Today()
                                           : app::DateTime::Today().addHours(-30));
        progress(0).setProgressTracker(c.finished ? quest(0).CompletionThreshold() : 0);
        progress(0).setClaimed(c.claimed);
        // The same card is filled again each time, so it must also hide what the last row showed:
        // the fifth row has to remove the fourth row's claim button.
        card->InitWithQuestData(&quest(0), false);
        EXPECT_EQ(card->claimButton->gameObject().activeSelf(), c.claimShown);
        EXPECT_EQ(card->dismissButton->gameObject().activeSelf(), c.dismissShown);
        EXPECT_EQ(card->claimedMark->activeSelf(), c.claimedShown);
    }
}

}  // namespace
