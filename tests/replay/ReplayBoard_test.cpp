// A replay board: the level from its record, the same board from the same
// record, refusals for levels that are not shipped.
#include "replay/ReplayBoard.h"

#include <gtest/gtest.h>

#include "app/grid/VirtualGrid.h"
#include "app/grid/view/VisualGrid.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "replay/ReplayFixture.h"

namespace {

using replay::BoardChoice;
using replay::ReplayBoard;

// The board is generated on the first frame.
std::uint64_t startHash(const BoardChoice& choice) {
    auto board = ReplayBoard::Create(*test::shippedContent(), choice);
    // Zero stands for a board that could not be built; the test below rules it out before
    // comparing hashes.
    if (!board) return 0;
    board->world().step(1.0 / 60);
    return board->model().StateHash();
}

TEST(ReplayBoard, TheSameRecordBuildsTheSameBoard) {
    // startHash dereferences the content, so a failed load has to end the test here.
    ASSERT_NE(test::shippedContent(), nullptr);
    const std::uint64_t first = startHash(test::kRecordedBoard);
    // Without this, two failed builds would both give 0 and pass as the same board.
    EXPECT_NE(first, 0u);
    EXPECT_EQ(startHash(test::kRecordedBoard), first);
    // Only the seed differs, 4243 against 4242, so the seed must reach the generated board.
    EXPECT_NE(startHash({0, 1, 4243}), first);
}

TEST(ReplayBoard, BuildsTheChosenLevelWithItsSeedUnderAScreenCanvas) {
    const sim::SimContent* content = test::shippedContent();
    ASSERT_NE(content, nullptr);
    auto board = ReplayBoard::Create(*content, test::kRecordedBoard);
    ASSERT_NE(board, nullptr);
    board->world().step(1.0 / 60);
    // The same kingdom 0 and level 1 that the recorded choice names, read straight from the
    // content for comparison.
    const auto& shipped = *content->kingdoms[0][1];
    EXPECT_EQ(board->level().GenerationSeed(), 4242);
    EXPECT_EQ(board->model().Width(), shipped.Width());
    EXPECT_EQ(board->model().Height(), shipped.Height());
    const eng::GameObject& object = board->view().gameObject();
    // Has to stop the test on null, because the next line goes through the parent to find the
    // canvas.
    ASSERT_NE(object.parent(), nullptr);
    EXPECT_NE(object.parent()->getComponent<eng::Canvas>(), nullptr);
    EXPECT_TRUE(board->view().DebugAreGridsInSync());
}

// The set-up's seasoning tiles count against the level's cap, as in the
// game: the model's first-frame reset must not forget them.
TEST(ReplayBoard, CountsTheSeasoningTilesOfTheSetUp) {
    const sim::SimContent* content = test::shippedContent();
    ASSERT_NE(content, nullptr);
    auto board = ReplayBoard::Create(*content, test::kRecordedBoard);
    ASSERT_NE(board, nullptr);
    board->world().step(1.0 / 60);
    // Counted tile by tile, so the total does not lean on the model's own counter checked below.
    int seasoned = 0;
    for (int x = 0; x < board->model().Width(); ++x)
        for (int y = 0; y < board->model().Height(); ++y)
            if (auto tile = board->model().TileAt({x, y}); tile && tile->HasSeasoning()) ++seasoned;
    // Guards the comparison that follows: with no seasoned tiles, a counter wrongly reset to 0
    // would still agree.
    EXPECT_GT(seasoned, 0) << "the level's set-up makes at least one";
    EXPECT_EQ(board->model().TotalSeasoningsSpawned(), seasoned);
}

TEST(ReplayBoard, RefusesLevelsThatAreNotShipped) {
    const sim::SimContent* content = test::shippedContent();
    ASSERT_NE(content, nullptr);
    // Levels are numbered from 0, so the count itself is the first number past the end: with 20
    // levels, 19 is the last and 20 is refused.
    const int count = static_cast<int>(content->kingdoms[0].size());
    struct Case {
        BoardChoice choice;
        std::string line;
    };
    const Case cases[] = {
        {{0, count, 1},
         "LevelManager: refused level " + std::to_string(count) + " of kingdom 0, which has " +
             std::to_string(count) + " levels"},
        {{8, 0, 1}, "Replay: there is no kingdom 8"},
        {{-1, 0, 1}, "Replay: there is no kingdom -1"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier refusal cannot satisfy a
        // later one.
        eng::LogCapture log;
        EXPECT_EQ(ReplayBoard::Create(*content, c.choice), nullptr) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

}  // namespace
