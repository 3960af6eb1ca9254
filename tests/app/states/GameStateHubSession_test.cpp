/*
 * Checks what a hub visit does to the saved player: moving the tutorial step, closing unfinished
 * lessons, opening the tutorial popup and renewing quests. Each test writes the player's state
 * first and then calls visit() with the state the player comes from, because the hub does this
 * work on arrival. Results are read from the player and from the recorded flows and popups. A hub
 * left over from an earlier visit is destroyed before the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/states/GameStateHub.h"
#include "app/states/HubFixture.h"

namespace {

using app::FLOW;
using app::GameStateEnum;
using Step = app::TUTORIAL_STEP;

class HubSessionTest : public test::HubFixture {
protected:
    HubSessionTest() { returningPlayer(-10); }
    bool completed(Step step) {
        const auto& done = player().TutorialsCompleted();
        return std::find(done.begin(), done.end(), step) != done.end();
    }
};

// The step before the visit, the step expected after it, and whether the tutorial popup opens.
struct StepCase {
    Step before;
    Step after;
    bool tutorialPopup;
};

TEST_F(HubSessionTest, AVisitFromStartUpMovesTheTutorialOn) {
    // Three kinds of step: the first three rows move on without a popup, the next three stay and
    // open it, and the last two are left alone.
    const StepCase cases[] = {
        {Step::GAMEPLAY_RECIPE, Step::FTUE_REWARD_CHECKPOINT_1, false},
        {Step::FTUE_REWARD_CHECKPOINT_5, Step::KINGDOM_UNLOCK, false},
        {Step::KINGDOM_UNLOCK, Step::KINGDOM_2_TUTORIAL, false},
        {Step::IDLE_GAME_OVERVIEW_2, Step::IDLE_GAME_OVERVIEW_2, true},
        {Step::TRUCK_UPGRADE_2, Step::TRUCK_UPGRADE_2, true},
        {Step::RECIPE_UPGRADE_3, Step::RECIPE_UPGRADE_3, true},
        {Step::TRUCK_UPGRADE, Step::TRUCK_UPGRADE, false},
        {Step::KINGDOM_2_TUTORIAL, Step::KINGDOM_2_TUTORIAL, false},
    };
    for (const StepCase& c : cases) {
        // Every row starts from a clean slate. Without clearRecords() the popup flow of one row
        // would still be counted in the next.
        app::GameStateHub::resetForTests();
        if (auto* old = app::GameStateHub::Instance()) world.destroyImmediate(&old->gameObject());
        clearRecords();
        player().setTutorialStep(c.before);
        app::GameStateHub* hub = visit(GameStateEnum::Init);
        const int at = static_cast<int>(c.before);
        EXPECT_EQ(player().TutorialStep(), c.after) << at;
        EXPECT_EQ(hub->flagTutorialOpen(), c.tutorialPopup) << at;
        // Exactly one, so a popup raised twice fails as well.
        const bool raised = std::count(flows.begin(), flows.end(), FLOW::TUTORIAL_POPUP_OPEN) == 1;
        EXPECT_EQ(raised, c.tutorialPopup) << at;
        world.destroyImmediate(&hub->gameObject());
    }
}

// The first-run choice leaves the step at the coin flip: a restart before
// the first match keeps the match's lessons; after a game of kingdom 0 the
// unfinished lessons count as done.
TEST_F(HubSessionTest, TheCoinFlipStepWaitsForTheFirstMatch) {
    player().setTutorialsCompleted({Step::SELECT_TRUCK});
    player().setTutorialStep(Step::COIN_FLIP);
    app::GameStateHub* hub = visit(GameStateEnum::Init);
    // With no game played, moving on would skip the lessons of a match the player has yet to see.
    EXPECT_EQ(player().TutorialStep(), Step::COIN_FLIP) << "no match was played yet";
    EXPECT_FALSE(completed(Step::GAMEPLAY_BASICS));
    world.destroyImmediate(&hub->gameObject());
    // One game in kingdom 0 is all that differs from the first visit, so it alone lets the step
    // move to the first reward checkpoint.
    app::Database::InventoryData()->GetKingdomData(0).setTotalGamesPlayed(1);
    visit(GameStateEnum::Init);
    EXPECT_EQ(player().TutorialStep(), Step::FTUE_REWARD_CHECKPOINT_1);
    EXPECT_TRUE(completed(Step::GAMEPLAY_BASICS));
}

TEST_F(HubSessionTest, AnUnfinishedMatchTutorialCountsAsDoneOnce) {
    // The coin flip is already in the list, so the visit must add the other four and not repeat
    // it. That makes five entries; a duplicate would make six.
    player().setTutorialsCompleted({Step::COIN_FLIP});
    player().setTutorialStep(Step::GAMEPLAY_BASICS);
    visit(GameStateEnum::Init);
    for (Step s : {Step::COIN_FLIP, Step::GAMEPLAY_BASICS, Step::GAMEPLAY_TURN_TIMER,
                   Step::GAMEPLAY_RECIPE, Step::FTUE_REWARD_CHECKPOINT_1})
        EXPECT_TRUE(completed(s)) << static_cast<int>(s);
    EXPECT_EQ(player().TutorialsCompleted().size(), 5u);
}

TEST_F(HubSessionTest, TheFirstRewardCheckpointWaitsForAGameInTheKingdom) {
    player().setTutorialStep(Step::FTUE_REWARD_CHECKPOINT_1);
    app::GameStateHub* hub = visit(GameStateEnum::Init);
    EXPECT_EQ(player().TutorialStep(), Step::FTUE_REWARD_CHECKPOINT_1);
    world.destroyImmediate(&hub->gameObject());
    // The count is raised on the player's current kingdom; one game is enough to release the
    // checkpoint.
    player().GetKingdom()->setTotalGamesPlayed(1);
    visit(GameStateEnum::Init);
    EXPECT_EQ(player().TutorialStep(), Step::IDLE_GAME_OVERVIEW);
}

TEST_F(HubSessionTest, AnOpenTutorialPopupHoldsBackTheDailyReward) {
    player().setTutorialStep(Step::IDLE_GAME_OVERVIEW_3);
    visit(GameStateEnum::Init);
    // The whole list is compared, so any other flow raised beside the popup would fail too.
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::TUTORIAL_POPUP_OPEN});
    EXPECT_TRUE(popups.empty());
    // The popup step did run once, so the empty list above means it held back and was not skipped.
    EXPECT_EQ(popupRuns, 1);
}

TEST_F(HubSessionTest, OnlyAVisitFromStartUpChecksTheTutorialAndQuests) {
    player().setTutorialStep(Step::COIN_FLIP);
    player().setQuestIDs({});
    // Coming from a match, the hub leaves even an empty quest list alone; from start-up the same
    // list would be filled.
    visit(GameStateEnum::Gameplay);
    EXPECT_EQ(player().TutorialStep(), Step::COIN_FLIP);
    EXPECT_TRUE(player().QuestIDs().empty());
}

TEST_F(HubSessionTest, MissingOrUndatedQuestsAreMadeAfresh) {
    // Any date other than MinValue marks a quest as created; the day itself does not matter.
    auto dated = [this](int id) {
        player().GetQuestData(id).setDateCreated(app::DateTime::utc(2024, 4, 30));
    };
    struct Case {
        const char* name;
        std::vector<int> ids;
        std::vector<int> datedIds;
        bool initialised;  // else left exactly as it was
    };
    // Only three ids that all have a date are kept. Too few ids, one undated quest, or an id such
    // as 99 that has no dated record renews the set.
    const Case cases[] = {
        {"all dated", {4, 9, 12}, {4, 9, 12}, false},
        {"two ids", {4, 9}, {4, 9}, true},
        {"third undated", {4, 9, 12}, {4, 9}, true},
        {"no record", {4, 9, 99}, {4, 9}, true},
    };
    for (const Case& c : cases) {
        if (auto* old = app::GameStateHub::Instance()) world.destroyImmediate(&old->gameObject());
        // The order matters: all records are reset, the three used here lose their date, and then
        // the row's own dates are set. The ids follow last, so that the reset cannot replace them.
        player().InitializeQuests();  // every record back to untouched
        for (int id : {4, 9, 12})
            player().GetQuestData(id).SetDateCreatedMinValue();
        for (int id : c.datedIds)
            dated(id);
        player().setQuestIDs(c.ids);
        visit(GameStateEnum::Init);
        const std::vector<int> ids = player().QuestIDs();
        ASSERT_EQ(ids.size(), 3u) << c.name;
        // Holds for kept and renewed sets alike: after a visit no quest is without a date.
        for (int id : ids)
            EXPECT_NE(player().GetQuestData(id).DateCreated(), app::DateTime::MinValue()) << c.name;
        // A kept set must have the same ids in the same order. For a renewed one the ids are not
        // compared, only their number and dates.
        if (!c.initialised) {
            EXPECT_EQ(ids, c.ids) << c.name;
        }
    }
}

}  // namespace
