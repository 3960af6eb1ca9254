// The reward reveal pays each queued reward when it shows it, in the values
// order of its kind, consumes one entry per close and opens itself again for
// the next; nothing shown is lost to a kill, nothing queued to a quit.
#include "app/ui/ScreenProgressionRewards.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/SeasoningTileType.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/data/save/SinglePlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/HubPopups.h"
#include "app/ui/prompts/EconomyFixture.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/label.h"
#include "pw/screens/ScreenManager.h"

namespace {

using app::FLOW;
using app::PROGRESSION_TYPE;
using app::REWARD_TYPE;
using app::ScreenProgressionRewards;
using app::SeasoningTileType;

class RewardRevealTest : public test::EconomyFixture {
protected:
    // Loaded, so that its saves reach the data folder.
    RewardRevealTest() {
        const eng::AsyncOp load = database->Load();
        for (int i = 0; i < 60 && !load->isDone(); ++i)
            frame();
        EXPECT_TRUE(load->isDone());
    }
    ScreenProgressionRewards* openReveal() {
        return open<ScreenProgressionRewards>("ProgressionRewards");
    }
    std::string line(ScreenProgressionRewards* s) {
        return s && !s->rewardsText.empty() && s->rewardsText[0] ? s->rewardsText[0]->text()
                                                                 : std::string("<none>");
    }
    // The close flow as the shell performs it: the screen's Close.
    void closeReveal() { pw::Screens::ScreenManager::CloseScreen("ProgressionRewards"); }
    int flowsOf(FLOW flow) const {
        int n = 0;
        for (const auto& f : flows)
            n += f.flow == flow ? 1 : 0;
        return n;
    }
    // The coins in the player record written to the data folder.
    int savedCoins() {
        for (const auto& e : std::filesystem::directory_iterator(dataDir.path()))
            if (e.path().filename().string().rfind("PlayerData-", 0) == 0) {
                std::ifstream in(e.path());
                const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
                if (j.is_object() && j.contains("coins")) return j["coins"].get<int>();
            }
        return -1;
    }
};

TEST_F(RewardRevealTest, ThreeRewardsShowInQueueOrderOneEntryPerClose) {
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {100},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::DIAMOND, {5},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::SEASONING,
                                          {static_cast<int>(SeasoningTileType::Gravy), 2},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    player().setCoins(10);
    player().setDiamonds(1);
    const int gravy = player().GetSeasoningCount(SeasoningTileType::Gravy);

    auto* first = openReveal();
    ASSERT_TRUE(first);
    EXPECT_EQ(line(first), app::I18n::GetStringFormat("progreward_coins_earned", 100));
    EXPECT_EQ(player().Coins(), 110);  // paid when shown
    frames(90);                        // the coins land
    first->OnClickClose();
    EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_CLOSE));
    closeReveal();
    EXPECT_EQ(ScreenProgressionRewards::rewardType.size(), 2u);
    EXPECT_EQ(flowsOf(FLOW::PROGRESSION_REWARDS_OPEN), 1);

    auto* second = openReveal();
    EXPECT_EQ(player().Diamonds(), 6);
    frames(90);
    second->OnClickClose();
    closeReveal();
    auto* third = openReveal();
    EXPECT_EQ(line(third), app::I18n::GetStringFormat("progreward_earned_seasoning", 2));
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Gravy), gravy + 2);
    third->OnClickClose();
    closeReveal();
    EXPECT_TRUE(ScreenProgressionRewards::rewardType.empty());
    EXPECT_TRUE(ScreenProgressionRewards::rewardValues.empty());
    EXPECT_EQ(flowsOf(FLOW::PROGRESSION_REWARDS_OPEN), 2);  // the last close opens nothing
    EXPECT_EQ(player().Coins(), 110);
    EXPECT_EQ(player().Diamonds(), 6);
}

// Every close released the hub's next popup, which then opened over the
// reveal of the next entry (a challenge map over a milestone's coins).
TEST_F(RewardRevealTest, TheNextPopupWaitsForTheLastEntry) {
    int released = 0;
    eng::Subscription next = app::HubPopups::MoveToNextFlow.subscribe([&] { ++released; });
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::TRUCK, {1},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {10},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    ASSERT_TRUE(openReveal());
    closeReveal();
    EXPECT_EQ(released, 0);
    EXPECT_EQ(flowsOf(FLOW::PROGRESSION_REWARDS_OPEN), 1);
    ASSERT_TRUE(openReveal());
    frames(90);
    closeReveal();
    EXPECT_EQ(released, 1);
}

// The coins used to be paid when the first flying icon landed (or, before
// that, on Collect): a process killed while they flew lost them. They are
// paid and saved when shown; the close button still waits for the landing.
TEST_F(RewardRevealTest, CoinsArePaidAndSavedBeforeTheyLand) {
    player().setCoins(40);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {250},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    auto* reveal = openReveal();
    ASSERT_TRUE(reveal);
    EXPECT_EQ(player().Coins(), 290);
    EXPECT_EQ(savedCoins(), 290);
    EXPECT_TRUE(reveal->lockInput);
    EXPECT_GT(reveal->flyersInAir(), 0);
    reveal->OnClickClose();
    EXPECT_FALSE(raised(FLOW::PROGRESSION_REWARDS_CLOSE));
    frames(90);
    EXPECT_FALSE(reveal->lockInput);
    reveal->OnClickClose();
    EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_CLOSE));
    EXPECT_EQ(player().Coins(), 290);  // once
}

TEST_F(RewardRevealTest, AKingdomRewardNamesTheKingdomAndPaysItsCoinsOnly) {
    player().setCoins(0);
    ASSERT_FALSE(inventory().GetKingdomData(3).Unlocked());
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::KINGDOM, {3, 120},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    auto* reveal = openReveal();
    ASSERT_TRUE(reveal);
    std::string name = app::Database::Kingdoms().get(3)->Name();
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(line(reveal), app::I18n::GetStringFormat("progreward_kingdom_unlocked", name));
    EXPECT_EQ(player().Coins(), 120);
    EXPECT_FALSE(inventory().GetKingdomData(3).Unlocked());
    ASSERT_TRUE(reveal->unlockAnimation);
    EXPECT_TRUE(reveal->unlockAnimation->gameObject().activeSelf());
}

TEST_F(RewardRevealTest, ACityRewardUnlocksTheCity) {
    auto& campaign = *app::Database::SinglePlayerData();
    ASSERT_FALSE(campaign.GetCityData(1).Unlocked());
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::CITY, {1},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    ASSERT_TRUE(openReveal());
    EXPECT_TRUE(campaign.GetCityData(1).Unlocked());
}

TEST_F(RewardRevealTest, ATruckComesOwnedOnlyFromTheFifthTier) {
    struct Case {
        int tier;
        const char* key;
        bool owned;
    };
    for (const Case c :
         {Case{4, "progreward_truck_available", false}, Case{5, "progreward_truck_added", true}}) {
        app::ScreenProgressionRewards::resetForTests();
        player().GetKingdom()->setRewardTier(c.tier);
        inventory().GetTruckData(3).setOwned(false);
        inventory().GetTruckData(3).setUnlocked(false);
        const int recipe = app::Database::Trucks().get(3)->DefaultRecipeID();
        inventory().GetRecipeData(recipe).setOwned(false);
        ScreenProgressionRewards::InitRewards(REWARD_TYPE::TRUCK, {3},
                                              PROGRESSION_TYPE::MILESTONE_REWARD);
        auto* reveal = openReveal();
        ASSERT_TRUE(reveal);
        std::string name = app::Database::Trucks().get(3)->Name();
        for (char& ch : name)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(line(reveal), app::I18n::GetStringFormat(c.key, name)) << c.tier;
        EXPECT_TRUE(inventory().GetTruckData(3).Unlocked()) << c.tier;
        EXPECT_EQ(inventory().GetTruckData(3).Owned(), c.owned) << c.tier;
        EXPECT_EQ(inventory().GetRecipeData(recipe).Owned(), c.owned) << c.tier;
        pw::Screens::ScreenManager::CloseAllScreens();
        frame();
    }
}

TEST_F(RewardRevealTest, AnUnknownItemGrantsNothing) {
    const std::size_t before = inventory().trucks().size();
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::TRUCK, {9999},
                                          PROGRESSION_TYPE::OFFER_REWARD);
    eng::LogCapture log;
    ASSERT_TRUE(openReveal());
    EXPECT_TRUE(log.containsPart("No TRUCK with id 9999"));
    EXPECT_EQ(inventory().trucks().size(), before);
}

// The header is the kind queued last, for the whole queue.
TEST_F(RewardRevealTest, TheHeaderIsTheLastKindQueued) {
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {1}, PROGRESSION_TYPE::OFFER_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {1},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    auto* reveal = openReveal();
    ASSERT_TRUE(reveal && reveal->headerText);
    EXPECT_EQ(reveal->headerText->text(), app::I18n::GetString("progreward_title_milestone"));
}

// Every source's header by its kind: a milestone (the level-ups, the city
// bar, the leaderboard, the vote) or an offer; a kind the game does not know
// keeps the template's own header.
TEST(RewardRevealHeader, TheHeaderKeyFollowsTheKind) {
    struct HeaderCase {
        PROGRESSION_TYPE kind;
        const char* key;
    };
    for (const HeaderCase& c :
         {HeaderCase{PROGRESSION_TYPE::MILESTONE_REWARD, "progreward_title_milestone"},
          HeaderCase{PROGRESSION_TYPE::OFFER_REWARD, "progreward_title_offer_reward"},
          HeaderCase{static_cast<PROGRESSION_TYPE>(7), nullptr}}) {
        const char* key = ScreenProgressionRewards::HeaderKey(c.kind);
        if (c.key)
            EXPECT_STREQ(key, c.key);
        else
            EXPECT_EQ(key, nullptr);
    }
}

// A campaign city's milestone, queued as the city bar queues it, reads as a
// milestone, never as a level-up.
TEST_F(RewardRevealTest, ACityMilestoneHasTheMilestoneHeader) {
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {100},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    auto* reveal = openReveal();
    ASSERT_TRUE(reveal && reveal->headerText);
    EXPECT_EQ(reveal->headerText->text(), app::I18n::GetString("progreward_title_milestone"));
    EXPECT_NE(reveal->headerText->text(), app::I18n::GetString("rewards_level_up"));
}

// A large reward over a large balance used to wrap the balance round to a
// negative number (signed overflow); it now stops at the top.
TEST_F(RewardRevealTest, ALargeRewardNeverWrapsABalance) {
    player().setCoins(INT32_MAX - 5);
    player().ModifySeasoningCount(SeasoningTileType::Gold, INT32_MAX - 2);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {100}, PROGRESSION_TYPE::OFFER_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::SEASONING,
                                          {static_cast<int>(SeasoningTileType::Gold), 100},
                                          PROGRESSION_TYPE::OFFER_REWARD);
    const int gold = player().GetSeasoningCount(SeasoningTileType::Gold);
    ASSERT_EQ(gold, INT32_MAX - 2);
    ASSERT_TRUE(openReveal());
    EXPECT_EQ(player().Coins(), INT32_MAX);
    frames(90);
    closeReveal();
    ASSERT_TRUE(openReveal());
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Gold), INT32_MAX);
}

// An open with nothing queued, and KINGDOM or SEASONING entries of one
// value, used to read past the end of the lists: they are logged and close,
// paying nothing, and the next entry still shows.
TEST_F(RewardRevealTest, AnEmptyQueueOrAShortEntryClosesSafely) {
    player().setCoins(5);
    {
        eng::LogCapture log;
        ASSERT_TRUE(openReveal());
        EXPECT_TRUE(log.containsPart("no reward queued"));
        EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_CLOSE));
        closeReveal();
        EXPECT_FALSE(raised(FLOW::PROGRESSION_REWARDS_OPEN));
    }
    for (REWARD_TYPE kind : {REWARD_TYPE::KINGDOM, REWARD_TYPE::SEASONING}) {
        flows.clear();
        ScreenProgressionRewards::InitRewards(kind, {3}, PROGRESSION_TYPE::MILESTONE_REWARD);
        ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {7},
                                              PROGRESSION_TYPE::MILESTONE_REWARD);
        eng::LogCapture log;
        ASSERT_TRUE(openReveal());
        EXPECT_TRUE(log.containsPart("with 1 values is skipped")) << app::rewardTypeName(kind);
        EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_CLOSE));
        closeReveal();
        EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_OPEN));
        ASSERT_TRUE(openReveal());
        frames(90);
        pw::Screens::ScreenManager::CloseAllScreens();
        frame();
    }
    EXPECT_EQ(player().Coins(), 5 + 7 + 7);
}

// The queue holds its own copy: a caller that reuses its array after
// queuing does not change the reward.
TEST_F(RewardRevealTest, TheQueueCopiesTheCallersValues) {
    std::vector<int> values{300};
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, values,
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    values[0] = 1;
    values.push_back(2);
    player().setCoins(0);
    ASSERT_TRUE(openReveal());
    EXPECT_EQ(player().Coins(), 300);
}

// Quitting while the reveal shows the first of three rewards: the shown one
// is paid, the two waiting are paid on the way out instead of vanishing.
TEST_F(RewardRevealTest, QuittingMidRevealGrantsWhatIsStillQueued) {
    player().setCoins(0);
    player().setDiamonds(0);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {10},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {20},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::DIAMOND, {3},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    auto* reveal = openReveal();
    ASSERT_TRUE(reveal);
    EXPECT_EQ(player().Coins(), 10);
    reveal->onApplicationQuit();
    EXPECT_EQ(player().Coins(), 30);
    EXPECT_EQ(player().Diamonds(), 3);
    EXPECT_EQ(savedCoins(), 30);
    EXPECT_EQ(ScreenProgressionRewards::rewardType.size(), 1u);  // the one shown
}

}  // namespace

namespace {

// A sauce coupon (the server ships two) would show its reward and pay
// nothing; the sauce is paid as queued.
TEST_F(RewardRevealTest, ASauceRewardPaysItsSauce) {
    player().setSauce(2);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::SAUCE, {3}, PROGRESSION_TYPE::OFFER_REWARD);
    auto* reveal = openReveal();
    ASSERT_TRUE(reveal);
    EXPECT_EQ(player().Sauce(), 5);
    EXPECT_EQ(line(reveal), app::I18n::GetStringFormat("progreward_sauce_earned", 3));
}

}  // namespace
