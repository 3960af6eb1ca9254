/*
 * Tests the link between a truck and its kingdom, and the idle run timed by that kingdom. The link
 * is held on both sides, as the truck's kingdom id and the kingdom's truck id, with -1 for none.
 * AssignToKingdom refuses a locked target, opens a prompt while a run is still going, and pays a
 * finished run when the truck moves. Cloud values are global, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/common/CloudKeys.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/data/DateText.h"
#include "app/data/save/CollectionFixture.h"

namespace {

using app::FLOW;

// Kingdoms 0-3 with kingdom 1 and 2 unlocked; the player in kingdom 1 with 100 coins.
class TruckSaveDataKingdomTest : public test::CollectionFixture {
protected:
    TruckSaveDataKingdomTest() {
        pw::Cloud::resetForTests();
        for (int id : {0, 1, 2})
            inventory().GetKingdomData(id).setUnlocked(true);
        player().setKingdomID(1);
        player().setCoins(100);
    }
    ~TruckSaveDataKingdomTest() override { pw::Cloud::resetForTests(); }

    app::KingdomSaveData& kingdom(int id) { return inventory().GetKingdomData(id); }
    app::TruckSaveData& truck(int id) { return inventory().GetTruckData(id); }
    // The end date is stored as text, so the offset from the fixture's time is formatted first.
    // Negative seconds give a run that has finished.
    void endRunIn(int kingdomId, double secondsFromNow) {
        kingdom(kingdomId).setIdleGameEndDate(
            app::DateText::formatGeneral(now.addSeconds(secondsFromNow)));
    }
    // World 2 in the key is the kingdom with id 1. The new values count only once
    // OnRemoteSettingsUpdated has passed them to the settings record.
    void settings(int baseReward, float factorOfKingdom1) {
        remote.set("IDLE_game_base_reward_coins", baseReward);
        remote.set("KINGDOMS_REWARDS_world_2_scale_factor", factorOfKingdom1);
        app::Database::RemoteSettingsData()->OnRemoteSettingsUpdated(remote);
    }
};

// The payout is base times level times factor, rounded once at the end: 10 x 4 x 1.0 gives 40, and
// 10 x 1 x 1.35 = 13.5 gives 14.
TEST_F(TruckSaveDataKingdomTest, IdlePayoutTable) {
    struct Case {
        int base;
        float factor;
        int level;
        int coins;
    };
    const Case cases[] = {
        {10, 1.0f, 1, 10},  {10, 1.0f, 4, 40},  {10, 1.25f, 1, 12},  // 12.5: half to even
        {10, 1.35f, 1, 14}, {10, 1.25f, 3, 38}, {25, 0.5f, 7, 88},   // 37.5 and 87.5 go up
        {10, 0.0f, 5, 0},
    };
    for (const Case& c : cases) {
        settings(c.base, c.factor);
        app::TruckSaveData& t = truck(5);
        t.setLevel(c.level);
        // Sets the truck's side alone, which is enough to find the kingdom's factor;
        // AssignToKingdom could also collect a run.
        t.setAssignedKingdomID(1);
        EXPECT_EQ(t.CalculateIdlePayout(), c.coins)
            << c.base << " x " << c.level << " x " << c.factor;
    }
}

TEST_F(TruckSaveDataKingdomTest, MovingCollectsAFinishedRunOnceAtTheLevel) {
    settings(10, 1.5f);
    truck(5).setLevel(5);  // tier 2: a move pays the level like every harvest
    truck(5).AssignToKingdom(1);
    endRunIn(1, -1);
    // Drops the clips of the setup, so that the list below holds just those of the move.
    clips.clear();

    truck(5).AssignToKingdom(2);
    // 10 x 5 x 1.5 = 75. Paying by tier 2 instead of level 5 would give only 30.
    EXPECT_EQ(player().Coins(), 100 + 75);
    EXPECT_EQ(clips, std::vector<std::string>{"sfxUITruckHarvest[0]"});
    // The emptied end date is what keeps the run from being paid again when the truck comes back.
    EXPECT_EQ(kingdom(1).IdleGameEndDate(), "");
    EXPECT_EQ(kingdom(1).AssignedTruckID(), -1);
    EXPECT_EQ(kingdom(2).AssignedTruckID(), 5);
    EXPECT_EQ(truck(5).AssignedKingdomID(), 2);
    truck(5).AssignToKingdom(1);  // nothing left to pay
    EXPECT_EQ(player().Coins(), 175);
    auto events = attribution.events("af_collection_equip_truck");
    // One event for each of the three assignments. Index 1 is the move to kingdom 2, yet it names
    // the kingdom the player is in.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].value("af_truck_level"), "5");
    EXPECT_EQ(events[1].value("af_kingdom_name"), "Kingdom 1");  // the player's kingdom
}

TEST_F(TruckSaveDataKingdomTest, ARunStillGoingOpensTheFinishNowPrompt) {
    struct Case {
        const char* what;
        int runKingdom;
        double endsIn;
        int promptKingdom;
    };
    // Ending exactly now counts as still going.
    const Case cases[] = {{"target, ends now", 2, 0, 1},
                          {"target, later", 2, 60, 1},
                          {"own kingdom, later", 1, 60, 1}};
    for (const Case& c : cases) {
        // Without empty end dates the run of the case before would stop the truck from being put
        // back in kingdom 1.
        kingdom(1).setIdleGameEndDate("");
        kingdom(2).setIdleGameEndDate("");
        truck(5).AssignToKingdom(1);
        endRunIn(c.runKingdom, c.endsIn);
        // With the player in kingdom 0, the expected id 1 cannot come from the player's own
        // kingdom.
        if (c.runKingdom == 1) player().setKingdomID(0);  // the prompt names the run's kingdom
        flows.clear();
        truck(5).AssignToKingdom(2);
        player().setKingdomID(1);
        EXPECT_EQ(flows, std::vector<FLOW>{FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN}) << c.what;
        EXPECT_EQ(pw::Cloud::getInt(app::CLOUD::INT_WORLD_ID), c.promptKingdom) << c.what;
        auto type = pw::Cloud::getObject<app::CURRENCY_TYPE>(app::CLOUD::CURRENCY_TYPE);
        EXPECT_EQ(type, app::CURRENCY_TYPE::TIME) << c.what;
        EXPECT_EQ(truck(5).AssignedKingdomID(), 1) << c.what;
        EXPECT_EQ(player().Coins(), 100) << c.what;
    }
}

// Kingdom 3 exists, but the constructor leaves it locked. Both sides must stay at -1, since a link
// on one side only would leave the two records in disagreement.
TEST_F(TruckSaveDataKingdomTest, LockedKingdomsRefuseTheTruck) {
    eng::LogCapture log;
    truck(5).AssignToKingdom(3);
    EXPECT_TRUE(log.contains("Can only equip to unlocked worlds!"));
    EXPECT_EQ(truck(5).AssignedKingdomID(), -1);
    EXPECT_EQ(kingdom(3).AssignedTruckID(), -1);
}

TEST_F(TruckSaveDataKingdomTest, UnequippingFreesBothSides) {
    truck(5).AssignToKingdom(2);
    // An assigned truck is not idling yet; it also takes a run end that lies ahead in its kingdom.
    EXPECT_FALSE(truck(5).IsIdling());
    endRunIn(2, 30);
    EXPECT_TRUE(truck(5).IsIdling());
    std::vector<bool> equips;
    app::InventoryItemSaveData::OnEquip.add(
        [&](bool kingdomSide) { equips.push_back(kingdomSide); });
    truck(5).UnequipFromCurrentKingdom();
    truck(5).UnequipFromCurrentKingdom();  // nothing assigned: nothing happens
    EXPECT_EQ(truck(5).AssignedKingdomID(), -1);
    EXPECT_EQ(kingdom(2).AssignedTruckID(), -1);
    EXPECT_FALSE(truck(5).IsIdling());
    // The value true stands for the kingdom side; equipping a recipe raises false. A single entry
    // shows that the second call raised nothing.
    EXPECT_EQ(equips, std::vector<bool>{true});
}

}  // namespace
