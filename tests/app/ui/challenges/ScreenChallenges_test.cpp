// The challenges screen from its shipped template and the shipped
// challenges: the entry fee is paid once (and stays paid in the saved
// record), a tapped node starts the challenge flow, a lost node asks its
// retry price, a truck node asks for its truck, the bar's rewards go to the
// reveal once, the nodes sit apart, and an ended challenge takes no entry.
#include "app/ui/challenges/ScreenChallenges.h"

#include <gtest/gtest.h>

#include "../prompts/EconomyFixture.h"
#include "app/common/AppState.h"
#include "app/data/ScopedStringTable.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/challenges/ChallengeNodeFilters.h"
#include "app/ui/challenges/ChallengeRules.h"
#include "app/ui/challenges/ChallengeRun.h"
#include "app/ui/hub/HubScreens.h"
#include "engine/game_object.h"
#include "engine/json/record.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

// The fixture drives the screen through its own handlers and reads the outcome from the player's
// record and the list of raised flows, so no match is ever played here.
class ScreenChallengesTest : public test::EconomyFixture {
protected:
    // The screens are registered before a test opens one by name. The 100 diamonds are the balance
    // from which the fee tests subtract.
    ScreenChallengesTest() {
        app::registerHubScreens();
        player().setDiamonds(100);
    }
    // The flag is static and outlives the world. A test that ends right after tapping a node
    // leaves it true, so it is reset here to keep the next test from starting inside a challenge.
    ~ScreenChallengesTest() override { app::AppState::IsChallengeFlow = false; }

    // The checks here are EXPECTs because a function that returns a value cannot use ASSERT. A
    // failed opening therefore comes back as null, and each caller asserts on the pointer before
    // using it.
    app::ScreenChallenges* openMap() {
        auto* screen = open<app::ScreenChallenges>("Challenges");
        EXPECT_NE(screen, nullptr);
        if (screen) {
            EXPECT_NE(screen->Current(), nullptr);
        }
        return screen;
    }
    // Closing goes by screen name and then runs 40 frames, so that the next openMap builds on a
    // finished close. Tests take the pointer from the new opening and drop the old one.
    void close(app::ScreenChallenges*) {
        pw::Screens::ScreenManager::CloseScreen("Challenges");
        frames(40);
    }
    app::ChallengeSaveData& progress(int id = 0) { return player().GetChallengeData(id); }
    // Raises the click directly on the node's button, with no pointer position involved. The cast
    // turns a negative index into a huge one, so the bounds check catches that too. A failed
    // ASSERT leaves only this helper, and the test goes on.
    void tap(app::ScreenChallenges* screen, int index) {
        ASSERT_LT(static_cast<std::size_t>(index), screen->Nodes().size());
        app::ChallengeNodeFilters* node = screen->Nodes()[static_cast<std::size_t>(index)];
        ASSERT_NE(node->button, nullptr);
        node->button->onClick.raise();
    }
    // Counts over everything raised since the test began or since flows was last cleared, so a
    // later expectation includes the earlier taps.
    int count(app::FLOW flow) const {
        int n = 0;
        for (const test::RaisedFlow& f : flows)
            n += f.flow == flow ? 1 : 0;
        return n;
    }
    // Pays the fee through the real handler, so the diamonds drop as well. Tests that need an
    // exact balance set it after this call.
    void enter(app::ScreenChallenges* screen) {
        screen->OnClickStartChallenge();
        ASSERT_TRUE(progress().isStarted);
    }
};

// Nothing marked the fee paid, so every opening asked for it again.
TEST_F(ScreenChallengesTest, TheEntryFeeIsPaidOnceAndStaysPaidInTheSave) {
    auto* screen = openMap();
    ASSERT_NE(screen, nullptr);
    const int fee = screen->Current()->NumDiamondsToEnter;
    ASSERT_GT(fee, 0);
    ASSERT_NE(screen->overlayPopup, nullptr);
    EXPECT_TRUE(screen->overlayPopup->activeSelf());
    screen->OnClickStartChallenge();
    // The second click comes while the challenge is already started and must cost nothing: with a
    // fee of 20 the balance would be 80 after both clicks, not 60.
    screen->OnClickStartChallenge();
    EXPECT_EQ(player().Diamonds(), 100 - fee);
    EXPECT_FALSE(screen->overlayPopup->activeSelf());
    close(screen);

    // A restart reads the record back from its text.
    const std::string saved = eng::toJson(player());
    auto reread = eng::fromJson<app::Save::PlayerData>(saved);
    ASSERT_TRUE(reread) << reread.error;
    EXPECT_TRUE(reread.value->GetChallengeData(0).isStarted);

    screen = openMap();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->overlayPopup->activeSelf());
    EXPECT_EQ(player().Diamonds(), 100 - fee);
}

TEST_F(ScreenChallengesTest, TooFewDiamondsForTheFeeAskForMore) {
    // Three diamonds are meant to lie below the shipped fee. A refused entry must leave both the
    // balance and isStarted as they were.
    player().setDiamonds(3);
    auto* screen = openMap();
    ASSERT_NE(screen, nullptr);
    screen->OnClickStartChallenge();
    EXPECT_EQ(count(app::FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN), 1);
    EXPECT_EQ(player().Diamonds(), 3);
    EXPECT_FALSE(progress().isStarted);
}

TEST_F(ScreenChallengesTest, ATappedNodeStartsTheChallengeAndItsResultIsReportedOnce) {
    auto* screen = openMap();
    ASSERT_NE(screen, nullptr);
    enter(screen);
    tap(screen, 1);
    EXPECT_TRUE(app::AppState::IsChallengeFlow);
    EXPECT_EQ(count(app::FLOW::CHALLENGES_PLAY), 1);
    EXPECT_EQ(progress().playingNode, 1);

    // Report stands in for the end of a won match. It finds the node through playingNode, which
    // the tap set to 1, and puts that back to -1.
    const auto result = app::ChallengeRun::Report(player(), screen->Challenges(), true);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->node, 1);
    EXPECT_TRUE(progress().nodes[1].IsCleared);
    EXPECT_EQ(progress().playingNode, -1);
    // The flow ends with its report: the next match costs sauce again.
    EXPECT_FALSE(app::AppState::IsChallengeFlow);
    // With playingNode at -1 there is nothing left to report, so this loss returns empty and
    // cannot undo the cleared node.
    EXPECT_FALSE(app::ChallengeRun::Report(player(), screen->Challenges(), false));
    EXPECT_TRUE(progress().nodes[1].IsCleared);
}

TEST_F(ScreenChallengesTest, ALostNodeAsksItsRetryPriceOnce) {
    auto* screen = openMap();
    ASSERT_NE(screen, nullptr);
    enter(screen);
    const int worth = screen->Current()->Nodes[2].FollowerValue;
    tap(screen, 2);
    ASSERT_TRUE(app::ChallengeRun::Report(player(), screen->Challenges(), false));
    const int price = progress().nodes[2].DiamondRequirementToStart;
    // The retry price comes from the node's follower value: a node worth 5 would ask for 50
    // diamonds. It is written to the record when the loss is reported, which is why it survives
    // the reopening below.
    EXPECT_EQ(price, worth * 10);
    close(screen);

    screen = openMap();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Nodes()[2]->State(), app::CHALLENGE_NODE_STATE::FAILED);
    // One diamond short raises the prompt, and the play count stays at the 1 left by the first
    // attempt. With the exact price the balance ends at 0 and the count reaches 2.
    player().setDiamonds(price - 1);
    tap(screen, 2);
    EXPECT_EQ(count(app::FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN), 1);
    EXPECT_EQ(count(app::FLOW::CHALLENGES_PLAY), 1);
    player().setDiamonds(price);
    tap(screen, 2);
    EXPECT_EQ(player().Diamonds(), 0);
    EXPECT_EQ(count(app::FLOW::CHALLENGES_PLAY), 2);
    // Paying sets the stored price back to 0, so the same loss is not charged a second time.
    EXPECT_EQ(progress().nodes[2].DiamondRequirementToStart, 0);
}

TEST_F(ScreenChallengesTest, ANodeThatAsksForATruckOpensWhenItIsOwned) {
    auto* screen = openMap();
    ASSERT_NE(screen, nullptr);
    enter(screen);
    const auto& nodes = screen->Current()->Nodes;
    // A negative RequireTruckID means that the node needs no truck. The search stops at the first
    // node that names one, and -1 remains if there is none.
    int index = -1;
    for (std::size_t i = 0; i < nodes.size() && index < 0; ++i)
        if (nodes[i].RequireTruckID >= 0) index = static_cast<int>(i);
    ASSERT_GE(index, 0) << "the first challenge has a truck node";
    const int truck = nodes[static_cast<std::size_t>(index)].RequireTruckID;
    // Ownership changes while the screen is open, both here and before the second tap. The node
    // has to follow the record as it is now, not as it was when the map was built.
    inventory().GetTruckData(truck).setOwned(false);
    EXPECT_TRUE(screen->Nodes()[static_cast<std::size_t>(index)]->CravingShown());
    tap(screen, index);
    EXPECT_EQ(count(app::FLOW::PROMPT_INCORRECT_TRUCK_OPEN), 1);
    EXPECT_EQ(count(app::FLOW::CHALLENGES_PLAY), 0);
    inventory().GetTruckData(truck).setOwned(true);
    tap(screen, index);
    EXPECT_EQ(count(app::FLOW::CHALLENGES_PLAY), 1);
}

TEST_F(ScreenChallengesTest, AReachedRewardGoesToTheRevealOnce) {
    const app::ChallengeData* data = nullptr;
    {
        auto* screen = openMap();
        ASSERT_NE(screen, nullptr);
        data = &screen->Challenges()[0];
        ASSERT_FALSE(data->thresholds.empty());
        // Clear nodes until the first threshold is met.
        app::ChallengeSaveData& save = progress();
        // Setting the flag directly skips the fee. The loop then clears nodes in order, and it
        // ends because together they are worth at least the first threshold.
        save.isStarted = true;
        for (std::size_t i = 0;
             app::ChallengeRules::CurrentFollowers(*data, save) < data->thresholds[0]; ++i)
            save.nodes[i].IsCleared = true;
        close(screen);
    }
    // Dropping the flows raised so far makes the next count cover only the opening that finds the
    // threshold reached.
    flows.clear();
    auto* screen = openMap();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(count(app::FLOW::PROGRESSION_REWARDS_OPEN), 1);
    EXPECT_EQ(app::ScreenProgressionRewards::rewardType.size(), 1u);
    EXPECT_TRUE(progress().RewardGranted(0));
    close(screen);
    screen = openMap();
    ASSERT_NE(screen, nullptr);
    // Nothing was cleared in between, so a count still at 1 shows that the third opening raised no
    // reveal. The granted mark in the record is what holds it back.
    EXPECT_EQ(count(app::FLOW::PROGRESSION_REWARDS_OPEN), 1);
    EXPECT_EQ(app::ScreenProgressionRewards::rewardType.size(), 1u);
}

TEST_F(ScreenChallengesTest, TheNodesOfTheShippedMapSitApart) {
    auto* screen = openMap();
    ASSERT_NE(screen, nullptr);
    const auto& nodes = screen->Nodes();
    ASSERT_EQ(nodes.size(), screen->Current()->Nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const eng::Vec2 a = nodes[i]->gameObject().rectTransform()->anchoredPosition();
            const eng::Vec2 b = nodes[j]->gameObject().rectTransform()->anchoredPosition();
            // The width serves for both axes, which takes the nodes as square.
            const float side = nodes[i]->gameObject().rectTransform()->sizeDelta().x;
            // Two squares overlap only when they are closer than a side on both axes, so distance
            // on one axis is enough. The half unit absorbs rounding: with a side of 100, a gap of
            // 99.5 passes, while 90 on both axes fails.
            EXPECT_TRUE(std::abs(a.x - b.x) >= side - 0.5f || std::abs(a.y - b.y) >= side - 0.5f)
                << i << " on " << j;
        }
}

TEST_F(ScreenChallengesTest, AfterTheEndDateTheCountdownIsZeroAndNoNodeStarts) {
    test::ScopedStringTable strings{{"challenge_time_remaining", "Ends in {0}"},
                                    {"challenge_time_format", "{0}d {1:00}h {2:00}m {3:00}s"}};
    // The date has to be in place before the map opens. The challenge is also marked as started,
    // so the refused tap below comes from the end date and not from an unpaid fee.
    setRemote("CHALLENGE_end_date", std::string("2018-09-01T00:00:00Z"));
    progress().isStarted = true;
    auto* screen = openMap();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Ended());
    ASSERT_NE(screen->timeRemainingText, nullptr);
    // A search is used because the countdown is only part of the label, which wraps it in its own
    // sentence.
    EXPECT_NE(screen->timeRemainingText->text().find("0d 00h 00m 00s"), std::string::npos)
        << screen->timeRemainingText->text();
    tap(screen, 0);
    EXPECT_EQ(count(app::FLOW::CHALLENGES_PLAY), 0);
    EXPECT_EQ(count(app::FLOW::PROMPT_CONTINUE_OPEN), 1);
}

TEST_F(ScreenChallengesTest, TheShippedEndDateIsAheadAndCountsDown) {
    test::ScopedStringTable strings{{"challenge_time_format", "{0}d {1:00}h {2:00}m {3:00}s"}};
    auto* screen = openMap();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->Ended());
    // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit, and the format pads all but the
    // days to two digits. A negative time is held at zero.
    EXPECT_EQ(app::ScreenChallenges::GetRemainingTime(90061), "1d 01h 01m 01s");
    EXPECT_EQ(app::ScreenChallenges::GetRemainingTime(-5), "0d 00h 00m 00s");
}

}  // namespace
