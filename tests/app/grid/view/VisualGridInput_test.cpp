// Presses and swipes on the board: what reaches the model and the tiles.
#include <gtest/gtest.h>

#include "BoardViewFixture.h"
#include "TurnRecorder.h"
#include "app/grid/GridAction.h"
#include "pw/input/InputManager.h"

namespace {

using pw::INPUT_TYPE;

// A 4x3 board; swapping (0,0) right makes a line of three dairy.
struct InputBoard {
    // The turn recorder is attached before the board is built, and one frame is run so that the
    // tiles' first-frame setup cannot disturb the animations the tests look at.
    InputBoard() {
        b.view->SetTurnServices(&turns);
        b.build({"MGVC", "GMVC", "MDDV"});
        b.step();  // the tiles' own first frame
    }
    void press(int x, int y) { pressAt(b.view->CellWorldPosition({x, y})); }
    // The pointer has to be moved before the button event, because the event carries no position
    // and the board takes the cell from where the pointer is.
    void pressAt(eng::Vec2 at) {
        b.world.input().pointerMove(at);
        send(INPUT_TYPE::MOUSE_L, true);
    }
    // Raises the input manager's shared event instead of calling the view, so the tests cover the
    // view's subscription too.
    static void send(INPUT_TYPE type, bool pressed) {
        pw::InputManager::inputEvent().raise(type, pressed);
    }
    std::string track(int x, int y) const { return b.viewAt(x, y)->CurrentAnimation(0); }
    std::size_t actions() const { return b.model->gridActions().size(); }

    test::BoardView b;
    test::TurnRecorder turns;
};

// The board is a plain struct beside the fixture so that a test can also make several of its own,
// as the table of dropped input does.
class BoardInput : public ::testing::Test, public InputBoard {};

TEST_F(BoardInput, PressThenSwipeIsExactlyOneSwapRequest) {
    press(0, 0);
    EXPECT_EQ(b.view->mouseDownCell(), (app::GridIndex{0, 0}));
    EXPECT_EQ(track(0, 0), "tile_tap");
    send(INPUT_TYPE::SWIPE_RIGHT, true);
    // A swap request shows up as one queued grid action. The held cell is cleared with it, so the
    // same press cannot start a second swap.
    EXPECT_EQ(actions(), 1u);
    EXPECT_EQ(b.view->mouseDownCell(), (app::GridIndex{-1, -1}));
    // The swap holds the lock: a second swipe or its release asks nothing more.
    send(INPUT_TYPE::SWIPE_RIGHT, false);
    press(0, 0);
    send(INPUT_TYPE::SWIPE_RIGHT, true);
    EXPECT_EQ(actions(), 1u);
}

TEST_F(BoardInput, PressAndReleaseTapsThenUntaps) {
    press(1, 1);
    EXPECT_EQ(track(1, 1), "tile_tap");
    send(INPUT_TYPE::MOUSE_L, false);
    EXPECT_EQ(b.view->mouseDownCell(), (app::GridIndex{-1, -1}));
    b.step(60);  // past the tap into the selected pose, then the untap
    // The wait is long enough for the tap to run out. Had the release not been handled, the tile
    // would have stayed in its selected pose.
    EXPECT_NE(track(1, 1), "tile_selected");
}

TEST(BoardInputDropped, WhileLockedEndedPausedOrBusy) {
    struct Case {
        const char* name;
        std::function<void(InputBoard&)> set;
    };
    const Case cases[] = {
        {"locked", [](InputBoard& t) { t.b.view->SetInputLocked(true); }},
        {"match end", [](InputBoard& t) { t.turns.matchEnd = true; }},
        {"paused", [](InputBoard& t) { t.turns.paused = true; }},
        {"busy",
         [](InputBoard& t) { t.b.model->AddGridAction(std::make_shared<app::GridAction>()); }},
    };
    for (const Case& c : cases) {
        // A fresh board for each case keeps one blocking state from hiding another.
        InputBoard t;
        c.set(t);
        // The busy case already has one action in the queue, so the count is compared with its
        // earlier value and not with zero.
        const std::size_t before = t.actions();
        t.press(0, 0);
        EXPECT_EQ(t.b.view->mouseDownCell(), (app::GridIndex{-1, -1})) << c.name;
        EXPECT_NE(t.track(0, 0), "tile_tap") << c.name;
        // The press was refused, so no cell is held and the swipe has nothing to start from.
        t.send(INPUT_TYPE::SWIPE_RIGHT, true);
        EXPECT_EQ(t.actions(), before) << c.name;
    }
}

TEST_F(BoardInput, SwipeWithoutHeldCellAsksNothing) {
    send(INPUT_TYPE::SWIPE_RIGHT, true);
    EXPECT_EQ(actions(), 0u);
}

TEST_F(BoardInput, PressOutsideKeepsTheHeldCell) {
    press(2, 2);
    // A point far off the board hits no cell. The press is ignored and does not clear the cell
    // held before.
    pressAt({-5000, -5000});
    EXPECT_EQ(b.view->mouseDownCell(), (app::GridIndex{2, 2}));
}

TEST_F(BoardInput, NoMovesRecordsTheCellButPlaysNoTap) {
    turns.hasMoves = false;
    press(1, 0);
    // Running out of moves silences the tap animation but not the bookkeeping: the held cell is
    // still set.
    EXPECT_EQ(b.view->mouseDownCell(), (app::GridIndex{1, 0}));
    EXPECT_NE(track(1, 0), "tile_tap");
}

TEST_F(BoardInput, OtherInputTypesAreIgnored) {
    press(0, 0);
    send(static_cast<INPUT_TYPE>(1), true);
    // An unhandled type must neither release the held cell nor queue anything.
    EXPECT_EQ(b.view->mouseDownCell(), (app::GridIndex{0, 0}));
    EXPECT_EQ(actions(), 0u);
}

}  // namespace
