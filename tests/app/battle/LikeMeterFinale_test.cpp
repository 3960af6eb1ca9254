// The likes meter's win finale: hearts aimed at ordinary tiles, one line
// cleared per heart when the board is idle, the end-game flow once the last
// line has settled; and the end still opens on a board with nothing to aim at.
#include <gtest/gtest.h>

#include "../grid/BoardFixture.h"
#include "app/battle/GameOverWinHeart.h"
#include "app/battle/LikeMeter.h"
#include "app/common/ConstantsEvent.h"

namespace board_test {
namespace {

class LikeMeterFinaleTest : public BoardFixture {
protected:
    LikeMeterFinaleTest() {
        flows = app::ConstantsEvent::eventFlow.subscribe([this](app::FLOW f, app::GameStateEnum) {
            if (f == app::FLOW::END_GAME_OPEN) ++endGames;
        });
        meter = world.createObject("LikeMeter")->addComponent<app::LikeMeter>();
        // The match's meter, as the gameplay scene's builder registers it.
        context.likes.set(meter);
    }
    ~LikeMeterFinaleTest() override { flows.reset(); }
    void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            world.step(1.0 / 60);
    }

    app::LikeMeter* meter = nullptr;
    eng::Subscription flows;
    int endGames = 0;
};

TEST_F(LikeMeterFinaleTest, ABoardWithNoTileForTheHeartsStillOpensTheEnd) {
    setRows({"...", "...", "..."});
    meter->BeginWinAnimationCountDown();
    EXPECT_EQ(meter->heartsWaiting(), 0);
    frames(1);
    EXPECT_EQ(endGames, 1) << "the match ends without a heart";
    // Later settled checks (cascades still landing) do not open it again.
    meter->CheckEndGameIdleActions();
    meter->CheckEndGameIdleActions();
    frames(2);
    EXPECT_EQ(endGames, 1);
}

TEST_F(LikeMeterFinaleTest, SpecialsAndEmptyCellsAreNeverTargets) {
    setRows({"D.M", "G.V", "DMG"});
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (board->TileAt({x, y})) setSpecial({x, y}, app::SpecialTileType::Horizontal);
    setRows({"...", ".C.", "..."});
    setSpecial({1, 1}, app::SpecialTileType::Vertical);
    meter->BeginWinAnimationCountDown();
    EXPECT_EQ(meter->heartsWaiting(), 0);
    frames(1);
    EXPECT_EQ(endGames, 1);
}

TEST_F(LikeMeterFinaleTest, EachHeartClearsALineWhenTheBoardIsIdleThenTheEndOpens) {
    setRows({"DMGVC", "MGVCD", "GVCDM", "VCDMG", "CDMGV"});
    meter->BeginWinAnimationCountDown();
    const int hearts = meter->totalHeartsToSpawn();
    EXPECT_GE(hearts, app::LikeMeter::kMinHearts);
    EXPECT_LE(hearts, app::LikeMeter::kMaxHearts);
    EXPECT_EQ(meter->heartsWaiting(), 1) << "one heart at a time";
    int cleared = 0;
    for (int step = 0; step < 40 && endGames == 0; ++step) {
        frames(app::GameOverWinHeart::kFlightSeconds + 0.05f);
        // The board's playback of the line: the view's animations end.
        if (board->HasGridActions()) {
            ++cleared;
            settle();
        }
    }
    EXPECT_TRUE(meter->IsDestroyingHearts());
    EXPECT_EQ(cleared, hearts) << "every heart clears its line";
    frames(1);
    EXPECT_EQ(endGames, 1) << "after " << cleared << " lines";
}

TEST_F(LikeMeterFinaleTest, AHeartLandingOnABusyBoardWaitsForItToSettle) {
    setRows({"DMGV", "MGVC", "GVCD", "VCDM"});
    auto busy = std::make_shared<app::GridAction>(false);
    board->AddGridAction(busy);
    meter->BeginWinAnimationCountDown();
    frames(app::GameOverWinHeart::kFlightSeconds + 0.1f);
    EXPECT_EQ(meter->heartsWaiting(), 2) << "the landed one waits for the board; the next flies";
    EXPECT_FALSE(meter->IsDestroyingHearts());
    board->RemoveGridAction(busy.get());
    meter->CheckEndGameIdleActions();  // the board's settled check
    EXPECT_TRUE(meter->IsDestroyingHearts());
}

// The swipe along a heart's line starts at its first open cell: the column
// from the bottom, the row from the left, past empty and locked cells.
TEST_F(LikeMeterFinaleTest, AHeartsLineSwipeStartsAtTheLinesFirstOpenCell) {
    setRows({"DMG", "M.V", ".VC"});
    board->TileAt({1, 0})->ForceLocked = true;
    struct Case {
        app::GridIndex target;
        app::SpecialTileType type;
        app::GridIndex start;
    } cases[] = {{{1, 2}, app::SpecialTileType::Vertical, {1, 2}},
                 {{0, 2}, app::SpecialTileType::Vertical, {0, 1}},
                 {{2, 0}, app::SpecialTileType::Horizontal, {2, 0}},
                 {{2, 1}, app::SpecialTileType::Horizontal, {0, 1}}};
    for (const Case& c : cases) {
        const app::VirtualTilePtr start =
            app::GameOverWinHeart::LineEffectStart(*board, c.target, c.type);
        ASSERT_TRUE(start) << c.target.x << "," << c.target.y;
        EXPECT_EQ(start->Index, c.start) << c.target.x << "," << c.target.y;
    }
    setRows({"...", "...", "..."});
    EXPECT_FALSE(
        app::GameOverWinHeart::LineEffectStart(*board, {1, 1}, app::SpecialTileType::Vertical));
}

}  // namespace
}  // namespace board_test
