/*
 * Tests the on-screen debug text, which has two static lists: locked lines, addressed by index,
 * and a scrolling log that keeps the newest lines up to a cap. Both can be filled before an
 * overlay exists; a DebugManager component in a world then draws them while it is toggled on.
 * Because the lists are static, they are reset around each test.
 */
#include "pw/debug/DebugManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_renderer.h"
#include "engine/world.h"

namespace {

using pw::DebugManager;
using LogLine = pw::Utils::Debugging::LogLineData;

constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kWhite = eng::Color::white();

class DebugManagerTest : public ::testing::Test {
protected:
    void SetUp() override { DebugManager::resetForTests(); }
    void TearDown() override { DebugManager::resetForTests(); }
};

TEST_F(DebugManagerTest, LockedLinePadsTheBlockAndAnEmptyTailIsTrimmed) {
    DebugManager::setOnScreenLineLocked(3, "fps 60", kRed);
    EXPECT_EQ(DebugManager::lockedLines(),
              (std::vector<LogLine>{{"", kWhite}, {"", kWhite}, {"", kWhite}, {"fps 60", kRed}}));
    DebugManager::setOnScreenLineLocked(3, "");
    EXPECT_TRUE(DebugManager::lockedLines().empty());
}

TEST_F(DebugManagerTest, LockedTextOfSeveralLinesFillsConsecutiveIndices) {
    DebugManager::setOnScreenLineLocked(0, "a\nb\nc");
    // "\r\n" counts as one break, so the pieces are "x", "" and "y" for indices 1 to 3. The empty
    // piece replaces "c" at index 2, and "y" extends the block.
    DebugManager::setOnScreenLineLocked(1, "x\r\n\r\ny", kRed);  // an empty piece overwrites too
    EXPECT_EQ(DebugManager::lockedLines(),
              (std::vector<LogLine>{{"a", kWhite}, {"x", kRed}, {"", kRed}, {"y", kRed}}));
    DebugManager::clearLockedLines();
    EXPECT_TRUE(DebugManager::lockedLines().empty());
}

TEST_F(DebugManagerTest, AddingKeepsOnlyTheNewestLinesUpToTheCap) {
    DebugManager::Lines list;
    // Five pieces with a cap of 3: the oldest two, "1" and "2", are dropped from the front.
    DebugManager::_addStringLines("1\n2\n3\n4\n5", kRed, list, 3);
    EXPECT_EQ(list.items, (std::vector<LogLine>{{"3", kRed}, {"4", kRed}, {"5", kRed}}));

    // The scrolling log: capped at 40, fed from several threads at once.
    std::vector<std::thread> writers;
    // 4 x 25 = 100 lines go into a list of 40, so adding and trimming both happen while other
    // threads write.
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([] {
            for (int i = 0; i < 25; ++i)
                DebugManager::addOnScreenLineScrolling("line");
        });
    // All writers must have finished before "last" is added, or one of their lines could end up
    // behind it.
    for (auto& w : writers)
        w.join();
    DebugManager::addOnScreenLineScrolling("last", kRed);
    auto lines = DebugManager::scrollingLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(DebugManager::_MAX_SCROLL_LINES));
    EXPECT_EQ(lines.back(), (LogLine{"last", kRed}));
}

// Compares the whole text of a draw command, so a line drawn with anything added to it would not
// match.
bool drawsText(eng::World& world, const std::string& text) {
    for (const auto& cmd : world.drawList().commands)
        if (cmd.kind == eng::DrawCommand::Kind::Text && cmd.text == text) return true;
    return false;
}

TEST_F(DebugManagerTest, F3ShowsAndHidesTheLinesOnScreen) {
    eng::World world;
    // Builds the draw list when the world draws, so drawsText sees the commands of the latest
    // step.
    world.drawHook = [&] { eng::buildDrawList(world); };
    auto* overlay = world.createObject("Debug")->addComponent<DebugManager>();
    DebugManager::setOnScreenLineLocked(0, "locked");
    DebugManager::addOnScreenLineScrolling("<b>scrolled</b>");
    // Steps once with the key down and once with it up. A single toggle must result, since a
    // second one on release would leave the overlay as it was.
    auto press = [&] {
        world.input().beginFrame();
        world.input().keyEvent(DebugManager::kToggleKey, true);
        world.step(1.0 / 60);
        world.input().beginFrame();
        world.input().keyEvent(DebugManager::kToggleKey, false);
        world.step(1.0 / 60);
    };
    world.step(1.0 / 60);
    // The overlay starts hidden, even though lines were set before the first frame.
    EXPECT_FALSE(overlay->shown());
    EXPECT_FALSE(drawsText(world, "locked"));

    press();
    EXPECT_TRUE(overlay->shown());
    world.step(1.0 / 60);
    EXPECT_TRUE(drawsText(world, "locked"));
    EXPECT_TRUE(drawsText(world,
                          "\xE2\x80\xB9"
                          "b>scrolled\xE2\x80\xB9/b>"));  // shown as written

    press();
    EXPECT_FALSE(overlay->shown());
    EXPECT_FALSE(drawsText(world, "locked"));
}

}  // namespace
