// Replaying a recording: the same board at any frame step, with or without
// drawing; refused lines reported by number while the rest plays; runs that
// cannot finish say why.
#include "replay/ReplayRun.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/ui_renderer.h"
#include "replay/ReplayFixture.h"

namespace {

using test::replayHeadless;

std::vector<sim::SimMove> recording() {
    const auto parsed = sim::ParseMoveList(test::recordingText());
    // ASSERT needs a function returning void, so parse errors are noted here and the moves are
    // still returned.
    EXPECT_TRUE(parsed.errors.empty());
    return parsed.moves;
}

TEST(ReplayRun, TheRecordingEndsOnOneBoardAt60And30FpsAndWhenDrawn) {
    const auto moves = recording();
    // A missing or nearly empty recording would let the comparisons below pass while proving
    // little.
    ASSERT_GE(moves.size(), 5u);
    const auto fast = replayHeadless(moves, 60);
    const auto slow = replayHeadless(moves, 30);
    const auto drawn = replayHeadless(moves, 60, true);
    // The results mean something only if all three boards were built.
    ASSERT_TRUE(fast.built && slow.built && drawn.built);
    for (const auto* run : {&fast, &slow, &drawn}) {
        EXPECT_TRUE(run->result.ok) << run->result.error;
        EXPECT_EQ(run->result.moves, static_cast<int>(moves.size()));
        EXPECT_TRUE(run->result.refused.empty());
    }
    // Every recorded swap matches on this board.
    EXPECT_EQ(fast.result.changed, fast.result.moves);
    // Half as many frames per second means steps twice as long, yet the final board must be the
    // same.
    EXPECT_EQ(fast.result.hash, slow.result.hash);
    EXPECT_EQ(fast.result.hash, drawn.result.hash);
    // Two seconds of game time take 120 frames at 60 per second but 60 at 30, so the faster rate
    // must use more.
    EXPECT_GT(fast.result.frames, slow.result.frames) << "the playback waits in game time";
}

TEST(ReplayRun, RefusedLinesAreReportedByNumberAndTheRestPlays) {
    // The untouched recording gives the move count and hash that the run with extra lines must
    // reach.
    const auto clean = replayHeadless(recording(), 60);
    std::string text = test::recordingText();
    // Two cells apart, and a recipe, before the recording.
    text = "swap 0 0 2 0\nrecipe 1\n" + text;
    const auto parsed = sim::ParseMoveList(text);
    // Both added lines are well formed, so the parser accepts them; they are refused only when
    // played.
    ASSERT_TRUE(parsed.errors.empty());

    eng::LogCapture log;
    const auto run = replayHeadless(parsed.moves, 60);
    ASSERT_TRUE(run.built);
    EXPECT_TRUE(run.result.ok) << run.result.error;
    ASSERT_EQ(run.result.refused.size(), 2u);
    // Numbers are lines of the text counted from 1, and the added lines come first.
    EXPECT_EQ(run.result.refused[0].line, 1);
    EXPECT_EQ(run.result.refused[1].line, 2);
    EXPECT_TRUE(log.contains(
        "Replay: line 1: \"swap 0 0 2 0\" refused: not two neighbouring swappable tiles on "
        "this board"));
    EXPECT_TRUE(log.contains(
        "Replay: line 2: \"recipe 1\" refused: no recipes are equipped on a replay board"));
    // Refused lines are not counted as moves, and the equal hash shows that they left the board
    // alone.
    EXPECT_EQ(run.result.moves, clean.result.moves);
    EXPECT_EQ(run.result.hash, clean.result.hash);
}

TEST(ReplayRun, ABoardThatDoesNotSettleStopsTheRun) {
    const auto moves = recording();
    // With the first replay setting at 1, the run gives up while the first move is still playing
    // out.
    const auto run = replayHeadless(moves, 60, false, test::kRecordedBoard, {1});
    ASSERT_TRUE(run.built);
    EXPECT_FALSE(run.result.ok);
    EXPECT_EQ(run.result.error,
              "the board did not settle after line " + std::to_string(moves.front().line));
    // The move was made before the wait ran out, so it counts although the run failed.
    EXPECT_EQ(run.result.moves, 1);
}

TEST(ReplayRun, AFrameLoopThatEndsIsReported) {
    const sim::SimContent* content = test::shippedContent();
    ASSERT_NE(content, nullptr);
    struct Case {
        bool platformQuit;
        const char* error;
    };
    for (const Case& c :
         {Case{true, "the window was closed"}, Case{false, "the frame loop stopped"}}) {
        // Board, backend and driver are new for each case, so the first ending cannot carry over
        // into the second.
        auto board = replay::ReplayBoard::Create(*content, test::kRecordedBoard);
        ASSERT_NE(board, nullptr);
        eng::HeadlessBackend source;
        eng::FrameDriver driver(board->world(), source);
        // Both endings are set before playback starts, which is why no move is played. A quit
        // comes from the backend, a stop from the driver, and each has its own message.
        if (c.platformQuit)
            source.postQuit();
        else
            driver.requestStop();
        const auto result = replay::PlayMoves(*board, driver, recording());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.moves, 0);
    }
}

TEST(ReplayRun, FormatsTheHashAsSixteenHexDigits) {
    // Eight digits are padded with eight zeros on the left, so hashes keep one width.
    EXPECT_EQ(replay::FormatHash(0x1234abcdULL), "hash 000000001234abcd");
    EXPECT_EQ(replay::FormatHash(~0ULL), "hash ffffffffffffffff");
}

}  // namespace
