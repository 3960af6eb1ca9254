// The idle step's order over the board states, and the recipe queue.
#include <gtest/gtest.h>

#include "BoardViewFixture.h"
#include "TurnRecorder.h"
#include "app/grid/GridAction.h"

namespace {

using Calls = std::vector<std::string>;

// One board state and the calls it should produce. The flags are copied into the turn recorder or
// used to fill the queues, and the expected list is compared in order, so a step that comes too
// early fails like a missing one.
struct IdleCase {
    const char* name;
    bool busy, hasMoves, didWin, local, feeding, recipe;
    Calls expected;
};

class IdleStep : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleStep, RunsItsStepsInOrder) {
    const IdleCase& c = GetParam();
    test::BoardView b;
    test::TurnRecorder turns;
    b.view->SetTurnServices(&turns);
    b.build({"MGV", "GMV", "MDC"});
    turns.hasMoves = c.hasMoves;
    turns.didWin = c.didWin;
    turns.local = c.local;
    turns.feeding = c.feeding;
    // A queued grid action makes the board busy. The idle step must then do nothing at all, which
    // is why the busy cases expect an empty list.
    if (c.busy) b.model->AddGridAction(std::make_shared<app::GridAction>());
    if (c.recipe) {
        // A recipe queued on an idle board would run at once and be recorded before the step under
        // test. The lock and the extra action hold it back until CheckIdleActions is called.
        b.view->SetInputLocked(true);  // queued while the board plays
        b.model->AddGridAction(std::make_shared<app::GridAction>());
        b.view->EnqueueRecipe([&turns] { turns.calls.push_back("recipe"); });
        // In a busy case the actions stay, so the recipe must go on waiting. Otherwise clearing
        // the queue leaves the recipe as the one thing pending.
        if (!c.busy) b.model->ClearGridActionQueue();
    }
    b.view->CheckIdleActions();
    EXPECT_EQ(turns.calls, c.expected);
}

// A win is reported before serving. The fill step is left out while food is already flying. After
// a win with no moves left the turn still ends, but with moves left nothing follows the serving. A
// waiting recipe takes the place of starting the next move.
INSTANTIATE_TEST_SUITE_P(
    Board, IdleStep,
    ::testing::Values(
        IdleCase{"busy", true, true, false, true, false, false, {}},
        IdleCase{"busyWithRecipe", true, true, false, true, false, true, {}},
        IdleCase{"nextMove", false, true, false, true, false, false, {"serve local", "start move"}},
        IdleCase{
            "outOfMoves", false, false, false, true, false, false, {"serve local", "end turn"}},
        IdleCase{"remoteNextMove",
                 false,
                 true,
                 false,
                 false,
                 false,
                 false,
                 {"serve remote", "start move"}},
        // The match is over: no move timer may start after the win.
        IdleCase{"winWithMovesLeft",
                 false,
                 true,
                 true,
                 true,
                 false,
                 false,
                 {"win", "fill local", "serve local"}},
        IdleCase{"winOnLastMove",
                 false,
                 false,
                 true,
                 false,
                 false,
                 false,
                 {"win", "fill remote", "serve remote", "end turn"}},
        IdleCase{"winWhileFoodFlies", false, true, true, true, true, false, {"win", "serve local"}},
        IdleCase{"recipeFirst", false, true, false, true, false, true, {"serve local", "recipe"}}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

TEST(IdleStepQueue, OneRecipePerIdleStepThenTheNextMove) {
    test::BoardView b;
    test::TurnRecorder turns;
    b.view->SetTurnServices(&turns);
    b.build({"MGV", "GMV", "MDC"});
    auto busy = std::make_shared<app::GridAction>();
    b.model->AddGridAction(busy);
    // The first recipe puts the busy action back, as a real effect would, so the second has to
    // wait for another idle step.
    b.view->EnqueueRecipe([&] {
        turns.calls.push_back("first");
        b.model->AddGridAction(busy);  // its effect plays
    });
    b.view->EnqueueRecipe([&] { turns.calls.push_back("second"); });
    EXPECT_TRUE(turns.calls.empty());
    EXPECT_TRUE(b.view->HasRecipeActions());

    b.model->RemoveGridAction(busy.get());
    b.view->CheckIdleActions();
    EXPECT_EQ(turns.calls, (Calls{"serve local", "first"}));
    b.view->CheckIdleActions();  // the first one's effect still plays
    // Still two calls: a busy board skips the serving as well as the next recipe.
    EXPECT_EQ(turns.calls.size(), 2u);
    b.model->RemoveGridAction(busy.get());
    // This check runs the second recipe, which leaves the board idle. The check after it finds the
    // queue empty and starts the move.
    b.view->CheckIdleActions();
    b.view->CheckIdleActions();
    EXPECT_EQ(turns.calls, (Calls{"serve local", "first", "serve local", "second", "serve local",
                                  "start move"}));
    EXPECT_FALSE(b.view->HasRecipeActions());
}

TEST(IdleStepQueue, RecipeOnIdleBoardStartsAtOnce) {
    test::BoardView b;
    test::TurnRecorder turns;
    b.view->SetTurnServices(&turns);
    b.build({"MGV", "GMV", "MDC"});
    b.view->EnqueueRecipe([&] { turns.calls.push_back("recipe"); });
    // Serving comes first here too, so queueing on an idle board goes through the same steps as an
    // ordinary idle check.
    EXPECT_EQ(turns.calls, (Calls{"serve local", "recipe"}));
}

}  // namespace
