/*
 * Tests how the player record draws a new quest of a given size. The candidates form groups: two
 * base groups for each size, which grow as kingdoms unlock, and one group for each extra quest of
 * that size. A draw picks a group with equal chance and then a member, so a quest in a small group
 * comes up more often. Each test first builds a database with known quests and locked kingdoms,
 * then counts draws or inspects the quest records that a replacement resets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "app/data/DatabaseFixture.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "engine/json/record.h"
#include "pw/random/Random.h"

namespace {

using app::DateTime;
using app::QuestSizeType;
using app::Save::PlayerData;

// A database whose quest manifest holds the base quests 0..32 with their
// sizes, plus `extra` quests from 33 up, and kingdoms 0..5, all locked.
class PlayerDataQuestsTest : public test::DatabaseFixture {
protected:
    void SetUp() override {
        app::ConstantsApp::OfflineModeEnabled = true;
        // A fixed seed makes the draws repeat from run to run, so the tolerances used on the
        // counts below do not fail at random.
        pw::Random::resetForTests(1234);
    }

    void build(std::vector<QuestSizeType> extra = {}) {
        // Has to come first: the manifests filled below belong to the database that this call
        // returns.
        db = loaded();
        auto add = [&](int id, QuestSizeType size) {
            app::QuestData quest;
            quest.sizeType = size;
            db->questManifest.Set(id, quest);
        };
        for (int id = 0; id <= 32; ++id)
            add(id, baseSize(id));
        for (std::size_t i = 0; i < extra.size(); ++i)
            add(33 + static_cast<int>(i), extra[i]);
        // Out of reach, so only the tests unlock kingdoms.
        app::WorldData kingdom;
        // Unlocked() can unlock a kingdom while it is being read, so a low threshold could change
        // the candidates in the middle of a test.
        kingdom.starsNeededToProgress = 1000;
        for (int k = 0; k <= 5; ++k)
            db->kingdomManifest.Set(k, kingdom);
    }
    // Small is 0..4, 15 and the odd ids 17..25; Medium is 5..9, 16 and the even ids 18..26; Large
    // is 10..14 and 27..32. The Medium test may name the whole range 18..26 only because the odd
    // ids have already returned as Small.
    static QuestSizeType baseSize(int id) {
        if (id <= 4 || id == 15 || (id >= 17 && id <= 25 && id % 2 == 1))
            return QuestSizeType::Small;
        if (id <= 9 || id == 16 || (id >= 18 && id <= 26)) return QuestSizeType::Medium;
        return QuestSizeType::Large;
    }
    // Exactly these of kingdoms 1..5 unlocked.
    void unlockOnly(const std::vector<int>& kingdoms) {
        for (int k = 1; k <= 5; ++k) {
            const bool on = std::find(kingdoms.begin(), kingdoms.end(), k) != kingdoms.end();
            // Written straight into the record, because a kingdom once unlocked does not lock
            // again by losing stars, and the cases need both directions.
            ASSERT_TRUE(
                eng::fromJsonOverwrite(on ? R"({"unlocked":true})" : R"({"unlocked":false})",
                                       app::Database::InventoryData()->GetKingdomData(k)));
        }
    }
    // How often each id is drawn for the size over `n` draws.
    std::map<int, int> draws(QuestSizeType size, int previous, int n = 4000) {
        std::map<int, int> seen;
        for (int i = 0; i < n; ++i) {
            // The same previous id is passed for each draw, not the id drawn last, so the
            // candidates stay the same throughout. -1 leaves nothing out.
            player().SetNewQuest(size, previous);
            // The size's numeric value is also its slot in the list of active quests.
            ++seen[player().QuestIDs()[static_cast<int>(size)]];
        }
        return seen;
    }
    static std::set<int> ids(const std::map<int, int>& seen) {
        std::set<int> out;
        for (const auto& [id, count] : seen)
            out.insert(id);
        return out;
    }
    PlayerData& player() { return *app::Database::PlayerData(); }
    app::Database* db = nullptr;
};

TEST_F(PlayerDataQuestsTest, EachBaseGroupIsAsLikelyAsTheOther) {
    build();
    const auto seen = draws(QuestSizeType::Small, -1);
    EXPECT_EQ(ids(seen), (std::set<int>{0, 1, 2, 3, 15}));
    // 15 is a group alone: half the draws; 0..3 share the other half.
    EXPECT_NEAR(seen.at(15), 2000, 150);
    for (int id : {0, 1, 2, 3})
        EXPECT_NEAR(seen.at(id), 500, 100) << id;
}

struct GroupCase {
    const char* name;
    QuestSizeType size;
    std::vector<int> unlocked;
    int previous;
    std::set<int> expected;
};

TEST_F(PlayerDataQuestsTest, UnlockedKingdomsGrowTheGroupsAndThePreviousQuestIsLeftOut) {
    // Kingdom 1 adds 4 to the first small group and 17 to the second. For Medium, kingdoms 2 and 5
    // bring in 20 and 26, while 9 stays out.
    const GroupCase cases[] = {
        {"kingdom 1 joins both groups", QuestSizeType::Small, {1}, -1, {0, 1, 2, 3, 4, 15, 17}},
        {"medium, kingdoms 2 and 5", QuestSizeType::Medium, {2, 5}, -1, {5, 6, 7, 8, 16, 20, 26}},
        {"large, all kingdoms",
         QuestSizeType::Large,
         {1, 2, 3, 4, 5},
         -1,
         {10, 11, 12, 13, 14, 27, 28, 29, 30, 31, 32}},
        // The second group empties and is dropped.
        {"replacing 15", QuestSizeType::Small, {}, 15, {0, 1, 2, 3}},
        {"replacing 2", QuestSizeType::Small, {}, 2, {0, 1, 3, 15}},
    };
    build();
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        unlockOnly(c.unlocked);
        // 600 draws are ample for seeing each id: with groups of five and two, a member of the
        // larger one has a chance of 1/2 * 1/5, about 60 hits.
        EXPECT_EQ(ids(draws(c.size, c.previous, 600)), c.expected);
    }
}

TEST_F(PlayerDataQuestsTest, ExtraQuestsOfTheSizeAreGroupsOfTheirOwn) {
    // The extras become 33, 34 and 35. Of these 34 has the wrong size and 35 is the quest being
    // replaced, which leaves 33.
    build({QuestSizeType::Small, QuestSizeType::Large, QuestSizeType::Small});
    const auto seen = draws(QuestSizeType::Small, 35);
    EXPECT_EQ(ids(seen), (std::set<int>{0, 1, 2, 3, 15, 33}));
    // Three groups: {0..3}, {15}, {33}.
    EXPECT_NEAR(seen.at(33), 4000 / 3, 150);
}

TEST_F(PlayerDataQuestsTest, ReplacingResetsBothQuestsAndDatesThem) {
    build();
    {
        app::QuestSaveData& old = player().GetQuestData(15);
        old.setProgressTracker(4);
        old.setClaimed(true);
        old.setIsOriginalQuest(true);
    }
    player().setIsDirty(false);
    player().SetNewQuest(QuestSizeType::Small, 15);

    // Records live in a flat map: a new one moves the others, so look again.
    const app::QuestSaveData& old = player().GetQuestData(15);
    EXPECT_EQ(old.ProgressTracker(), 0);
    EXPECT_FALSE(old.Claimed());
    EXPECT_FALSE(old.IsOriginalQuest());
    EXPECT_EQ(old.DateCreated(), DateTime::MinValue());
    // Slot 0 belongs to Small, the size that was just replaced.
    const app::QuestSaveData& drawn = player().GetQuestData(player().QuestIDs()[0]);
    EXPECT_EQ(drawn.DateCreated(), DateTime::Today());
    EXPECT_FALSE(drawn.IsOriginalQuest());
    EXPECT_TRUE(player().IsDirty());
}

TEST_F(PlayerDataQuestsTest, InitializeLeavesOnlyTheThreeActiveQuestsOriginal) {
    build();
    // One quest of each size gets stale progress, a claim and an old date, so the reset is checked
    // on quests that really had something to lose.
    for (int id : {3, 20, 30}) {
        player().GetQuestData(id).setProgressTracker(9);
        player().GetQuestData(id).setClaimed(true);
        player().GetQuestData(id).setDateCreated(DateTime::utc(2024, 1, 1));
    }
    player().InitializeQuests();

    const std::vector<int>& active = player().QuestIDs();
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(baseSize(active[slot]), static_cast<QuestSizeType>(slot)) << slot;
    int originals = 0;
    for (int id = 0; id <= 32; ++id) {
        const app::QuestSaveData& quest = player().GetQuestData(id);
        const bool isActive = player().QuestIDsContainsID(id);
        // Adds 1 for each original quest. The total of 3 also shows that the three slots hold
        // different quests.
        originals += quest.IsOriginalQuest();
        EXPECT_EQ(quest.IsOriginalQuest(), isActive) << id;
        EXPECT_EQ(quest.ProgressTracker(), 0) << id;
        EXPECT_FALSE(quest.Claimed()) << id;
        EXPECT_EQ(quest.DateCreated(), isActive ? DateTime::Today() : DateTime::MinValue()) << id;
    }
    EXPECT_EQ(originals, 3);
}

}  // namespace
