// The quest tracker: each event adds one to every active quest whose
// objective fits it, past the threshold and on claimed quests too; a second
// tracker warns and leaves the first in charge.
#include "app/quests/QuestTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/data/Database.h"
#include "app/data/QuestData.h"
#include "app/data/RecordFixture.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/QuestSaveData.h"
#include "app/startup/StartupFixture.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

using app::QuestObjectiveType;
using app::TileType;

// Runs a real tracker against three quests taken from the loaded manifests. The tests rewrite
// those quest records in place and read progress back from the player data, so the tracker, the
// database and the save have to agree on the same ids.
class QuestTrackerTest : public test::RecordFixture {
protected:
    // The order counts: the manifests must be loaded before any id can be gathered, and the ids
    // must be in the player data for the tracker to have active quests to advance. At most three
    // ids are taken, in the database's own order.
    QuestTrackerTest() {
        app::Database::Instance()->loadManifests(store);
        for (const auto& [id, quest] : app::Database::Quests())
            if (ids.size() < 3) ids.push_back(id);
        player().setQuestIDs(ids);
        tracker = world.createObject("Quests")->addComponent<app::QuestTracker>();
    }

    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    // The database hands out const records, so the cast lets a test reshape one in place. The slot
    // is not range checked, which is why the tests assert three ids before using it.
    app::QuestData& quest(int slot) {
        return const_cast<app::QuestData&>(*app::Database::Quests().get(ids[slot]));
    }
    // Both the objective and the target are replaced, so a slot reused without a target does not
    // keep the previous one. The completion threshold is left as it was.
    void setQuest(int slot, QuestObjectiveType objective, std::string target = "") {
        quest(slot).objectiveType = objective;
        quest(slot).SetQuestCollection(std::move(target));
    }
    int progress(int slot) { return player().GetQuestData(ids[slot]).ProgressTracker(); }

    eng::AssetStore store{test::gameAssets(), test::gameAssets() / "Resources"};
    std::vector<int> ids;
    app::QuestTracker* tracker = nullptr;
};

// Pairs an objective with the tracker call that should advance it; the name only labels a failure.
struct EventCase {
    const char* name;
    QuestObjectiveType objective;
    std::function<void(app::QuestTracker&)> raise;
};

// Each operation advances its own objective, and only that one.
TEST_F(QuestTrackerTest, EachEventAdvancesItsObjectiveOnly) {
    ASSERT_EQ(ids.size(), 3u);
    const EventCase cases[] = {
        {"recipe", QuestObjectiveType::TotalRecipesUsed, [](auto& t) { t.UsedRecipePvP(); }},
        {"completed", QuestObjectiveType::PvPMatchesCompleted,
         [](auto& t) { t.CompletedPvPGame(); }},
        {"emote", QuestObjectiveType::UseEmote, [](auto& t) { t.UsedFoodmoji(); }},
        {"unlock", QuestObjectiveType::UnlockNewPvPKingdom,
         [](auto& t) { t.UnlockedNewPvPKingdom(); }},
        {"milestone", QuestObjectiveType::ReachNewLeaderboardMilestone,
         [](auto& t) { t.ReachedNewLeaderboardMilestone(); }},
        {"rematch", QuestObjectiveType::RematchPlayers, [](auto& t) { t.RematchedPlayer(); }},
        {"ice", QuestObjectiveType::ClearIceBlocks, [](auto& t) { t.ClearedIceTile1P(); }},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        setQuest(0, c.objective);
        setQuest(1, c.objective);  // two quests of one objective both count
        // The third quest is the control and must differ from the objective under test. It uses
        // emotes in every case but the emote one, where it switches to ice blocks.
        setQuest(2, c.objective == QuestObjectiveType::UseEmote ? QuestObjectiveType::ClearIceBlocks
                                                                : QuestObjectiveType::UseEmote);
        // The quests outlive each pass of the loop. Without this reset the second case would start
        // from 2 and end at 4.
        for (int slot = 0; slot < 3; ++slot)
            player().GetQuestData(ids[slot]).setProgressTracker(0);
        // Raising the event twice tells adding one from merely setting progress to one.
        c.raise(*tracker);
        c.raise(*tracker);
        EXPECT_EQ(progress(0), 2);
        EXPECT_EQ(progress(1), 2);
        EXPECT_EQ(progress(2), 0);
    }
}

// A set holding dairy and meat advances a dairy quest and a meat quest; the
// count runs past the threshold and on a claimed quest.
TEST_F(QuestTrackerTest, MatchedKindsAdvanceEachFittingTileQuestPastItsThreshold) {
    ASSERT_EQ(ids.size(), 3u);
    setQuest(0, QuestObjectiveType::MatchTiles, "TileDairy");
    setQuest(1, QuestObjectiveType::MatchTiles, "TileMeat");
    setQuest(2, QuestObjectiveType::MatchTiles, "TileCandy");
    // With a threshold of 20 and progress at 19, the first match lands exactly on the threshold
    // and the second must still carry it to 21.
    quest(0).completionThreshold = 20;
    player().GetQuestData(ids[0]).setProgressTracker(19);
    player().GetQuestData(ids[1]).setClaimed(true);
    // One call carries two kinds: dairy takes slot 0 from 19 to 20, meat takes the claimed slot 1
    // from 0 to 1, and candy, which is not in the set, stays at 0.
    tracker->MatchContainsTileTypes({TileType::TileDairy, TileType::TileMeat});
    EXPECT_EQ(progress(0), 20);
    EXPECT_EQ(progress(1), 1);
    EXPECT_EQ(progress(2), 0);
    tracker->MatchContainsTileTypes({TileType::TileDairy});
    EXPECT_EQ(progress(0), 21);
    EXPECT_TRUE(player().IsDirty());
}

TEST_F(QuestTrackerTest, AWinCountsOnlyForItsKingdom) {
    ASSERT_EQ(ids.size(), 3u);
    // A kingdom target is the number written as text, so the win in kingdom 2 fits "2" and not
    // "3". The third quest shows that another objective is not touched.
    setQuest(0, QuestObjectiveType::WinInKingdom, "2");
    setQuest(1, QuestObjectiveType::WinInKingdom, "3");
    setQuest(2, QuestObjectiveType::MatchTiles, "TileDairy");
    tracker->WonPvPGameInKingdom(2);
    EXPECT_EQ(progress(0), 1);
    EXPECT_EQ(progress(1), 0);
    EXPECT_EQ(progress(2), 0);
}

TEST_F(QuestTrackerTest, ASecondTrackerWarnsAndTheFirstStays) {
    // The capture has to be open before the second tracker is added, since the warning comes while
    // that component is being created.
    eng::LogCapture capture;
    world.createObject("Quests2")->addComponent<app::QuestTracker>();
    EXPECT_TRUE(capture.containsPart("Creating a new instance of Quest Tracker"));
    EXPECT_EQ(world.service<app::QuestTracker>(), tracker);
    // Removing the first tracker empties the service rather than promoting the second one, which
    // is still in the world. The immediate form lets the next line check this without stepping a
    // frame.
    world.destroyImmediate(&tracker->gameObject());
    EXPECT_EQ(world.service<app::QuestTracker>(), nullptr);
}

}  // namespace
