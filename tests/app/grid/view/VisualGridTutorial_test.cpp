// The tutorial board's input: only the lesson's swipe from the lesson's
// cell gets through, and only once the board has played what it has; no
// input at all in the coin-flip and timer lessons; the two-player board's
// own input after them. And the recipe lesson's charge.
#include "app/grid/view/VisualGridTutorial.h"

#include <gtest/gtest.h>

#include "BoardViewFixture.h"
#include "TurnRecorder.h"
#include "app/grid/GridAction.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "pw/input/InputManager.h"

namespace {

using app::TUTORIAL_STEP;
using pw::INPUT_TYPE;

app::VisualGrid* makeTutorialBoard(eng::GameObject& go) {
    return go.addComponent<app::VisualGridTutorial>();
}

struct TutorialBoard {
    TutorialBoard() : b(test::shippedBoardSettings(), {1000, 1000}, makeTutorialBoard) {
        view = static_cast<app::VisualGridTutorial*>(b.view);
        view->SetTurnServices(&turns);
        view->savedStep = [this] { return step; };
        view->savedKingdom = [] { return 0; };
        b.context.players = &manager;
        b.build({"MGVC", "GMVC", "MDDV"}, {},
                std::vector<std::vector<std::int32_t>>(4, std::vector<std::int32_t>(3, 0)));
        b.step();
    }
    ~TutorialBoard() { b.context.players = nullptr; }
    void swipe(int x, int y, INPUT_TYPE direction) {
        b.world.input().pointerMove(view->CellWorldPosition({x, y}));
        pw::InputManager::inputEvent().raise(INPUT_TYPE::MOUSE_L, true);
        pw::InputManager::inputEvent().raise(direction, true);
    }
    std::size_t actions() const { return b.model->gridActions().size(); }

    test::BoardView b;
    app::VisualGridTutorial* view = nullptr;
    test::TurnRecorder turns;
    app::PlayerManager manager;
    TUTORIAL_STEP step = TUTORIAL_STEP::GAMEPLAY_BASICS;
};

TEST(VisualGridTutorialInput, OnlyTheLessonsSwipeFromItsCell) {
    struct Case {
        const char* what;
        TUTORIAL_STEP step;
        int x, y;
        INPUT_TYPE direction;
        std::size_t swaps;
    };
    const Case cases[] = {
        {"the lesson's swipe", TUTORIAL_STEP::GAMEPLAY_BASICS, 2, 1, INPUT_TYPE::SWIPE_LEFT, 1},
        {"another cell", TUTORIAL_STEP::GAMEPLAY_BASICS, 1, 1, INPUT_TYPE::SWIPE_LEFT, 0},
        {"another way", TUTORIAL_STEP::GAMEPLAY_BASICS, 2, 1, INPUT_TYPE::SWIPE_UP, 0},
        {"the coin flip", TUTORIAL_STEP::COIN_FLIP, 2, 1, INPUT_TYPE::SWIPE_LEFT, 0},
        {"the timer lesson", TUTORIAL_STEP::GAMEPLAY_TURN_TIMER, 2, 1, INPUT_TYPE::SWIPE_LEFT, 0},
        {"after the lessons", TUTORIAL_STEP::GAMEPLAY_RECIPE, 1, 1, INPUT_TYPE::SWIPE_RIGHT, 1},
    };
    for (const Case& c : cases) {
        TutorialBoard board;
        board.step = c.step;
        board.swipe(c.x, c.y, c.direction);
        EXPECT_EQ(board.actions(), c.swaps) << c.what;
    }
}

// A swipe while the board still plays a cascade waits for it: the lesson's
// swipe is not taken then, and the pressed cell stays for the next try.
TEST(VisualGridTutorialInput, TheLessonsSwipeWaitsForPendingBoardActions) {
    TutorialBoard board;
    board.b.model->AddGridAction(std::make_shared<app::GridAction>());
    board.swipe(2, 1, INPUT_TYPE::SWIPE_LEFT);
    EXPECT_EQ(board.actions(), 1u) << "no swap asked while the board was busy";
    EXPECT_EQ(board.view->mouseDownCell(), (app::GridIndex{2, 1}));
}

TEST(VisualGridTutorialCharge, NoRecipeNoCharge) {
    app::Player player(true);
    app::VisualGridTutorial::ChargeFirstRecipe(player);
    EXPECT_EQ(player.TileInventory().size(), 0u);
}

}  // namespace
