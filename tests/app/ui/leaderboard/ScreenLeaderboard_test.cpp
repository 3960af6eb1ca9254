// The kingdom leaderboard on the in-process game server: the still view
// from the hub, the animated path after a match with the tiers it reached
// and the rewards queued on closing (once, and only then saved as passed),
// kingdom 0's first-match gifts, and the faults it must not have: answers
// after the screen has gone, a second player row after a failed read, a
// tier past the six queuing the last reward again, a rematch paid twice.
#include "app/ui/leaderboard/ScreenLeaderboard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/common/GameStateEnum.h"
#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookSDK.h"
#include "app/network/GameServer.h"
#include "app/quests/QuestTracker.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/ShopFixture.h"
#include "app/ui/leaderboard/LeaderboardRow.h"
#include "app/ui/leaderboard/UserLeaderboardRow.h"
#include "engine/game_object.h"
#include "engine/json/record.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/gameserver/InProcessLeaderboards.h"
#include "pw/cloud/Cloud.h"

namespace {

using app::FLOW;
using app::GameStateEnum;
using app::REWARD_TYPE;
using app::ScreenLeaderboard;
using app::ScreenProgressionRewards;

// Counts the two quest steps the board's rewards take.
class LeaderboardQuests : public app::QuestTracker {
public:
    void UnlockedNewPvPKingdom() override { ++kingdoms; }
    void ReachedNewLeaderboardMilestone() override { ++milestones; }
    int kingdoms = 0, milestones = 0;
};

class ScreenLeaderboardTest : public test::ShopFixture {
protected:
    ScreenLeaderboardTest() {
        load();
        ScreenLeaderboard::registerType();
        ScreenProgressionRewards::resetForTests();
        app::UserLeaderboardRow::PreviousStarsValue = 0;
        app::GameServer::setClient(&services.gameServer);
        app::FacebookSDK::setSdk(&services.facebook);
        services.facebook.setLoggedIn(true);  // a log-in path for the session
        boards.setWorld(&world);
        world.setService<platform::LeaderboardClient>(&boards);
        player().setKingdomID(1);
        quests = world.createObject("Quests")->addComponent<LeaderboardQuests>();
    }
    ~ScreenLeaderboardTest() override {
        ScreenProgressionRewards::resetForTests();
        app::UserLeaderboardRow::PreviousStarsValue = 0;
        app::GameServer::resetForTests();
        app::FacebookSDK::resetForTests();
    }

    app::KingdomSaveData& kingdom() { return *player().GetKingdom(); }
    const app::WorldData& world1() { return *app::Database::Kingdoms().get(player().KingdomID()); }
    int threshold(int tier) { return world1().GetRewardTierValue(tier); }

    ScreenLeaderboard* open(GameStateEnum from) {
        auto package = store.openPackage("AssetBundles/screens/leaderboard");
        auto tmpl = package ? package->loadTemplate("Leaderboard") : nullptr;
        EXPECT_TRUE(tmpl);
        if (!tmpl) return nullptr;
        eng::GameObject* root = eng::instantiate(world, *tmpl);
        auto* screen = root->getComponent<ScreenLeaderboard>();
        screen->setFromGameState(static_cast<pw::ScreenState>(from));
        return screen;
    }
    // Frames until both lists are built (the server answers a frame later).
    ScreenLeaderboard* openBuilt(GameStateEnum from) {
        ScreenLeaderboard* screen = open(from);
        for (int i = 0; i < 60 && screen && !(screen->GlobalBuilt() && screen->LocalBuilt()); ++i)
            frame();
        EXPECT_TRUE(screen && screen->GlobalBuilt() && screen->LocalBuilt());
        return screen;
    }
    // Frames until the intro after a match has played out.
    void playIntro(ScreenLeaderboard* screen) {
        for (int i = 0; i < 60 * 30 && screen->flagAnimationIn; ++i)
            frame();
        EXPECT_FALSE(screen->flagAnimationIn);
    }
    void writeRecord(const std::string& user, const std::string& name, int score) {
        boards.writeLeaderboardRecord({"t", user, name}, "kingdom-1", score, 0, std::nullopt,
                                      nullptr);
        frame();
    }
    void writeOwnRecord(int score) {
        auto session = app::GameServer::GetSession();
        for (int i = 0; i < 30 && !session->isDone(); ++i)
            frame();
        ASSERT_TRUE(app::GameServer::HeldSession());
        const auto& held = *app::GameServer::HeldSession();
        writeRecord(held.userId, held.username, score);
    }
    static int playerRows(const std::vector<app::LeaderboardCell>& list) {
        int n = 0;
        for (const auto& cell : list)
            n += cell.IsPlayer();
        return n;
    }
    std::size_t queued() const { return ScreenProgressionRewards::rewardType.size(); }
    void closeByButton(ScreenLeaderboard* screen) {
        screen->OnClickClose();
        world.destroyImmediate(&screen->gameObject());
    }

    platform::InProcessLeaderboards boards;
    LeaderboardQuests* quests = nullptr;
};

TEST_F(ScreenLeaderboardTest, TheHubsStillViewShowsThePlayerAmongBotsAndAdvancesNothing) {
    kingdom().setStars(threshold(1));  // past two tiers, none granted yet
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Hub);
    EXPECT_EQ(screen->globalLeaderboard.size(), 50u);
    EXPECT_EQ(playerRows(screen->globalLeaderboard), 1);
    ASSERT_TRUE(screen->playerCell);
    EXPECT_FLOAT_EQ(screen->playerCell->Alpha(), 1.0f);
    EXPECT_FALSE(screen->flagAnimationIn);
    EXPECT_EQ(screen->playerLeaderboardRowOverlay, nullptr);
    // The friends list: the player and nine anonymous rows.
    EXPECT_EQ(screen->localLeaderboard.size(), 10u);
    EXPECT_EQ(playerRows(screen->localLeaderboard), 1);
    EXPECT_TRUE(screen->milestoneTracker->activeSelf());
    closeByButton(screen);
    EXPECT_EQ(kingdom().RewardTier(), 0);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(raisedCount(FLOW::LEADERBOARD_CLOSE), 1);
    EXPECT_EQ(raisedCount(FLOW::PROGRESSION_REWARDS_OPEN), 0);
    EXPECT_EQ(nextPopups, 1);  // the hub's next popup may come
}

// The player's own row shows the Facebook picture; without one, the
// template's.
TEST_F(ScreenLeaderboardTest, ThePlayersRowShowsItsFacebookPicture) {
    eng::PictureData pixels{2, 2, std::vector<unsigned char>(16, 200)};
    app::FacebookAccount::ProfilePicture =
        app::ProfileSprite{2, 2, pixels.rgba, 0, 0, world.pictures().add("facebook-me", pixels)};
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Hub);
    ASSERT_TRUE(screen->playerCell);
    ASSERT_TRUE(screen->playerCell->profileImage);
    EXPECT_EQ(screen->playerCell->profileImage->sprite(), "picture:facebook-me");
    bool pictured = false;
    for (const auto& cell : screen->globalLeaderboard)
        pictured = pictured || (cell.IsPlayer() && cell.ProfilePicture() == "picture:facebook-me");
    EXPECT_TRUE(pictured);
    app::FacebookAccount::ProfilePicture.reset();
}

TEST_F(ScreenLeaderboardTest, ThePlayersServerRecordIsItsRowAndOtherRecordsAreListed) {
    writeOwnRecord(7);
    writeRecord("other-1", "Rival", 40);
    kingdom().setStars(7);
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Hub);
    EXPECT_EQ(screen->globalLeaderboard.size(), 50u);
    EXPECT_EQ(playerRows(screen->globalLeaderboard), 1);
    bool rival = false;
    for (const auto& cell : screen->globalLeaderboard)
        rival = rival || (cell.PlayerName() == "Rival" && cell.PlayerScore() == 40);
    EXPECT_TRUE(rival);
    EXPECT_EQ(screen->globalLeaderboard.front().PlayerScore() >=
                  screen->globalLeaderboard.back().PlayerScore(),
              true);
}

TEST_F(ScreenLeaderboardTest, AFailedReadAddsOnePlayerRow) {
    // The friends read fails after the player's own record came back.
    writeOwnRecord(5);
    kingdom().setStars(5);
    services.gameServer.failCalls("getUsers");
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Hub);
    EXPECT_EQ(playerRows(screen->localLeaderboard), 1);
    EXPECT_EQ(screen->localLeaderboard.size(), 10u);
    // And the global read failing outright still shows the player once.
    ScreenLeaderboardTest::boards.failCalls("listLeaderboardRecords");
    world.destroyImmediate(&screen->gameObject());
    screen = openBuilt(GameStateEnum::Hub);
    EXPECT_EQ(playerRows(screen->globalLeaderboard), 1);
    EXPECT_EQ(screen->globalLeaderboard.size(), 50u);
}

// Kingdom 0 after its first match, at the first reward checkpoint: a built
// board opens the tutorial popup over itself.
void firstRewardCheckpoint(app::Save::PlayerData& player) {
    player.setKingdomID(0);
    player.GetKingdom()->setTotalGamesPlayed(1);
    player.setTutorialStep(app::TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1);
}

TEST_F(ScreenLeaderboardTest, AtTheFirstRewardCheckpointTheTutorialOpensOverTheBoard) {
    firstRewardCheckpoint(player());
    openBuilt(GameStateEnum::Results);
    EXPECT_EQ(raisedCount(FLOW::TUTORIAL_POPUP_OPEN), 1);
}

TEST_F(ScreenLeaderboardTest, AnswersAfterTheScreenHasGoneDoNothing) {
    firstRewardCheckpoint(player());
    ScreenLeaderboard* screen = open(GameStateEnum::Results);
    frame();  // the reads are asked for
    world.destroyImmediate(&screen->gameObject());
    seconds(1);
    EXPECT_EQ(raisedCount(FLOW::TUTORIAL_POPUP_OPEN), 0);  // no board was built
    EXPECT_EQ(queued(), 0u);
}

TEST_F(ScreenLeaderboardTest, AfterAMatchTheReachedTiersAreQueuedOnClosingAndOnlyThenPassed) {
    app::UserLeaderboardRow::PreviousStarsValue = threshold(0) - 1;
    kingdom().setStars(threshold(1));  // two tiers at once
    kingdom().setTotalGamesPlayed(9);
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Results);
    EXPECT_TRUE(screen->flagAnimationIn);
    EXPECT_TRUE(screen->flagRewardUnlocked);
    EXPECT_EQ(screen->playerCell->Alpha(), 0.0f);  // the overlay stands in
    screen->OnClickClose();                        // ignored while the intro runs
    EXPECT_EQ(raisedCount(FLOW::LEADERBOARD_CLOSE), 0);
    EXPECT_EQ(kingdom().RewardTier(), 0);  // not passed before its reward is queued
    playIntro(screen);
    EXPECT_FLOAT_EQ(screen->playerCell->Alpha(), 1.0f);
    closeByButton(screen);
    EXPECT_EQ(kingdom().RewardTier(), 2);
    ASSERT_EQ(queued(), 2u);  // lowest tier first
    EXPECT_EQ(ScreenProgressionRewards::rewardType[0], REWARD_TYPE::COIN);
    EXPECT_EQ(ScreenProgressionRewards::rewardType[1], REWARD_TYPE::DIAMOND);
    EXPECT_EQ(raisedCount(FLOW::PROGRESSION_REWARDS_OPEN), 1);
    EXPECT_EQ(quests->milestones, 2);
    EXPECT_EQ(quests->kingdoms, 0);
    EXPECT_EQ(nextPopups, 0);  // the reveal releases the next popup
}

TEST_F(ScreenLeaderboardTest, ClosingThroughAnotherFlowQueuesTheTiersQuittingPassesNone) {
    kingdom().setStars(threshold(0));
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Results);
    // A run that ends with the board open: nothing passed, nothing lost.
    world.destroyImmediate(&screen->gameObject());
    EXPECT_EQ(kingdom().RewardTier(), 0);
    EXPECT_EQ(queued(), 0u);
    // Closed by the screen manager (another screen's flow) before its button.
    screen = openBuilt(GameStateEnum::Results);
    screen->Close();
    EXPECT_EQ(kingdom().RewardTier(), 1);
    EXPECT_EQ(queued(), 1u);
    world.destroyImmediate(&screen->gameObject());
}

TEST_F(ScreenLeaderboardTest, ATierPastTheSixRequeuesNothing) {
    auto& tiers = const_cast<app::WorldData&>(world1()).rewardTiers;
    struct Restore {
        std::vector<int>& tiers;
        std::vector<int> saved;
        ~Restore() { tiers = saved; }
    } restore{tiers, tiers};
    tiers = {1, 2, 3, 4, 5, 6, 7, 8};
    kingdom().setStars(8);
    kingdom().setRewardTier(5);
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Results);
    playIntro(screen);
    closeByButton(screen);
    EXPECT_EQ(kingdom().RewardTier(), 8);
    screen = openBuilt(GameStateEnum::Hub);
    EXPECT_FALSE(screen->milestoneTracker->activeSelf());  // nothing left to name
    ASSERT_EQ(queued(), 1u);                               // tier 5 only; 6 and 7 pay nothing
    EXPECT_EQ(ScreenProgressionRewards::rewardType[0], REWARD_TYPE::TRUCK);
}

TEST_F(ScreenLeaderboardTest, KingdomZerosFirstMatchGiftIsPaidOnceAlsoAfterARematch) {
    player().setKingdomID(0);
    kingdom().setTotalGamesPlayed(2);
    kingdom().setStars(1);  // no tier reached
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Results);
    playIntro(screen);
    closeByButton(screen);
    ASSERT_EQ(queued(), 1u);
    EXPECT_EQ(ScreenProgressionRewards::rewardType[0], REWARD_TYPE::DIAMOND);
    EXPECT_EQ(ScreenProgressionRewards::rewardValues[0], (std::vector<int>{5}));
    // A rematch counts no new match: the board after it pays nothing more.
    ScreenProgressionRewards::resetForTests();
    screen = openBuilt(GameStateEnum::Results);
    playIntro(screen);
    closeByButton(screen);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(raisedCount(FLOW::PROGRESSION_REWARDS_OPEN), 1);
}

// The mark of a paid gift lived in memory only: the board opened after the
// same match in a later run (its Continue was never reached) paid it again.
TEST_F(ScreenLeaderboardTest, KingdomZerosFirstMatchGiftIsNotPaidAgainAfterARestart) {
    player().setKingdomID(0);
    kingdom().setTotalGamesPlayed(2);
    kingdom().setStars(1);
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Results);
    playIntro(screen);
    closeByButton(screen);
    ASSERT_EQ(queued(), 1u);
    EXPECT_TRUE(player().LeaderboardFirstTimePrizeGotten());
    // A restart: the run's in-memory values are gone, the record is read back.
    pw::Cloud::resetForTests();
    ScreenProgressionRewards::resetForTests();
    auto reread = eng::fromJson<app::Save::PlayerData>(eng::toJson(player()));
    ASSERT_TRUE(reread) << reread.error;
    player().setLeaderboardFirstTimePrizeGotten(reread.value->LeaderboardFirstTimePrizeGotten());
    screen = openBuilt(GameStateEnum::Results);
    playIntro(screen);
    closeByButton(screen);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(ScreenLeaderboardTest, TheSecondTierInKingdomZeroChainsTheKingdomUnlockTutorial) {
    player().setKingdomID(0);
    kingdom().setTotalGamesPlayed(7);
    kingdom().setRewardTier(1);
    kingdom().setStars(world1().GetRewardTierValue(1));
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Results);
    playIntro(screen);
    closeByButton(screen);
    EXPECT_EQ(player().TutorialStep(), app::TUTORIAL_STEP::KINGDOM_UNLOCK);
    ASSERT_EQ(queued(), 1u);
    EXPECT_EQ(ScreenProgressionRewards::rewardType[0], REWARD_TYPE::KINGDOM);
    EXPECT_EQ(quests->milestones, 1);
    EXPECT_EQ(quests->kingdoms, 1);  // a new kingdom for the quests too
}

// A player past every lesson got the kingdom-unlock lesson again, and the
// tutorial went back to it from its end.
TEST_F(ScreenLeaderboardTest, TheKingdomUnlockTutorialDoesNotReopenForAPlayerPastIt) {
    player().setKingdomID(0);
    const auto over = static_cast<app::TUTORIAL_STEP>(31);
    player().setTutorialStep(over);
    kingdom().setTotalGamesPlayed(7);
    kingdom().setRewardTier(1);
    kingdom().setStars(world1().GetRewardTierValue(1));
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Results);
    playIntro(screen);
    closeByButton(screen);
    EXPECT_EQ(player().TutorialStep(), over);
    ASSERT_EQ(queued(), 1u);
    EXPECT_EQ(ScreenProgressionRewards::rewardType[0], REWARD_TYPE::KINGDOM);
}

}  // namespace

namespace {

// The road on to the reveal: the reached tier's coins are in the saved
// player record once the reveal has shown them and closed.
TEST_F(ScreenLeaderboardTest, AMilestoneRewardReachesTheSavedBalanceThroughTheReveal) {
    app::ScreenProgressionRewards::registerType();
    app::UserLeaderboardRow::PreviousStarsValue = threshold(0) - 1;
    kingdom().setStars(threshold(0));
    kingdom().setTotalGamesPlayed(8);
    const int coins = player().Coins();
    ScreenLeaderboard* screen = openBuilt(GameStateEnum::Results);
    playIntro(screen);
    closeByButton(screen);
    ASSERT_EQ(raisedCount(FLOW::PROGRESSION_REWARDS_OPEN), 1);
    auto* reveal = openScreen<ScreenProgressionRewards>("ProgressionRewards");
    ASSERT_TRUE(reveal);
    seconds(2);
    reveal->OnClickClose();
    seconds(2);
    EXPECT_EQ(player().Coins(), coins + 100);
    std::ifstream saved(file("PlayerData"));
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_NE(text.find("\"coins\":" + std::to_string(coins + 100)), std::string::npos);
}

}  // namespace
