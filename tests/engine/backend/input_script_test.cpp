/*
 * Checks the text script parser by feeding it lines and comparing the steps and errors that come
 * out. Two tables drive most of it: good lines with each field their step should hold, and bad
 * lines with the message they should give. The other tests use several lines at once to pin down
 * the order of the steps, the last frame a script may need, and loading from a file. Errors are
 * looked for both in the returned script and in the log, which a LogCapture must be recording
 * before the parse starts.
 */
#include "engine/backend/input_script.h"

#include <gtest/gtest.h>
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace {

using Action = eng::ScriptStep::Action;
using eng::Key;

// One script line and the step it should parse to. Fields that the action doesn't use hold their
// expected defaults, so a value that lands in the wrong field fails the row too.
struct GoodLine {
    const char* line;
    Action action;
    std::int64_t frame;
    eng::Vec2 position;
    Key key;
    // Compared by content with the step's path. It holds an object path for the click and expect
    // actions and the output file for a screenshot.
    const char* path;
    const char* text;
    // The parsed true or false of focus, pause and expect-active; it stays false for the other
    // actions here.
    bool flag;
    float amount;
};

// Some rows carry an edge case besides their action: leading spaces, a negative coordinate, a
// trailing space after "Taps: 1" and a carriage return after "true" that must both be dropped, and
// an expect-text with no text, which means that an empty text is expected.
const GoodLine kGood[] = {
    {"at 3 click 540 960", Action::Click, 3, {540, 960}, Key::Unknown, "", "", false, 0},
    {"  at 1 down 1.5 -2", Action::Down, 1, {1.5f, -2}, Key::Unknown, "", "", false, 0},
    {"at 2 up 0 0", Action::Up, 2, {0, 0}, Key::Unknown, "", "", false, 0},
    {"at 2 move 10 20", Action::Move, 2, {10, 20}, Key::Unknown, "", "", false, 0},
    {"at 9 key Escape", Action::Key, 9, {}, Key::Escape, "", "", false, 0},
    {"at 9 key-down F1", Action::KeyDown, 9, {}, Key::F1, "", "", false, 0},
    {"at 9 key-up A", Action::KeyUp, 9, {}, Key::A, "", "", false, 0},
    {"at 4 text hello world", Action::Text, 4, {}, Key::Unknown, "", "hello world", false, 0},
    {"at 4 scroll -3", Action::Scroll, 4, {}, Key::Unknown, "", "", false, -3},
    {"at 6 click-path Canvas/Panel/Ok",
     Action::ClickPath,
     6,
     {},
     Key::Unknown,
     "Canvas/Panel/Ok",
     "",
     false,
     0},
    {"at 7 focus false", Action::Focus, 7, {}, Key::Unknown, "", "", false, 0},
    {"at 7 pause true", Action::Pause, 7, {}, Key::Unknown, "", "", true, 0},
    {"at 8 quit", Action::Quit, 8, {}, Key::Unknown, "", "", false, 0},
    {"at 5 expect-text Canvas/Label Taps: 1 ",
     Action::ExpectText,
     5,
     {},
     Key::Unknown,
     "Canvas/Label",
     "Taps: 1",
     false,
     0},
    {"at 5 expect-text Canvas/Empty",
     Action::ExpectText,
     5,
     {},
     Key::Unknown,
     "Canvas/Empty",
     "",
     false,
     0},
    {"at 5 expect-active Canvas/Popup true\r",
     Action::ExpectActive,
     5,
     {},
     Key::Unknown,
     "Canvas/Popup",
     "",
     true,
     0},
    {"at 12 screenshot out/after.png",
     Action::Screenshot,
     12,
     {},
     Key::Unknown,
     "out/after.png",
     "",
     false,
     0},
};

TEST(InputScriptTest, ParsesEveryAction) {
    for (const GoodLine& g : kGood) {
        // Names the row in a failure message, since the rows share the same checks.
        SCOPED_TRACE(g.line);
        eng::InputScript s = eng::parseInputScript(g.line);
        ASSERT_TRUE(s.ok());
        // Stops the test here when there is no step, because the next line indexes the first one.
        ASSERT_EQ(s.steps.size(), 1u);
        const eng::ScriptStep& st = s.steps[0];
        EXPECT_EQ(st.action, g.action);
        EXPECT_EQ(st.frame, g.frame);
        EXPECT_EQ(st.line, 1);
        EXPECT_EQ(st.position, g.position);
        EXPECT_EQ(st.key, g.key);
        EXPECT_EQ(st.path, g.path);
        EXPECT_EQ(st.text, g.text);
        EXPECT_EQ(st.flag, g.flag);
        EXPECT_EQ(st.amount, g.amount);
    }
}

struct BadLine {
    const char* line;
    const char* message;
};

// Numbers must use up their whole word, so "2px" is refused, and a word left over after a complete
// action is reported by name. Frame numbers and wait lengths start at 1, which is why 0 is refused
// for both.
const BadLine kBad[] = {
    {"click 1 2", "expected 'at <frame> <action>'"},
    {"at x click 1 2", "expected a frame number of 1 or more"},
    {"at 0 click 1 2", "expected a frame number of 1 or more"},
    {"at 3 clik 1 2", "unknown action 'clik'"},
    {"at 3 click 1", "expected <x> <y>"},
    {"at 3 click 1 2px", "expected <x> <y>"},
    {"at 3 click 1 2 3", "unexpected '3'"},
    {"at 3 key Banana", "unknown key 'Banana'"},
    {"at 3 focus maybe", "expected true or false"},
    {"at 3 expect-active Canvas/X", "expected <path> true|false"},
    {"at 3 click-path", "expected a path"},
    {"at 3 text", "expected the text to type"},
    {"at 3 quit now", "unexpected 'now'"},
    {"at 3 wait-for Canvas/X", "expected <path> <most-frames>"},
    {"at 3 wait-for Canvas/X 0", "expected <path> <most-frames>"},
    {"at 3 wait-for Canvas/X 5 6", "unexpected '6'"},
    {"at 3 click-if Canvas/X", "expected <path> <most-frames>"},
};

TEST(InputScriptTest, BadLinesAreReportedWithTheirLineNumbers) {
    for (const BadLine& b : kBad) {
        SCOPED_TRACE(b.line);
        eng::LogCapture log;
        // The comment, the blank line and the good line come first, so the bad line is the fourth.
        // A count that left out comments or blank lines would report 2 or 3 instead.
        std::string text = "# header\n\nat 1 quit\n" + std::string(b.line) + "\n";
        eng::InputScript s = eng::parseInputScript(text);
        // One bad line gives exactly one error, even when several of its words are wrong.
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_EQ(s.errors[0].line, 4);
        EXPECT_EQ(s.errors[0].message, b.message);
        EXPECT_TRUE(log.contains("Input script line 4: " + std::string(b.message)));
        EXPECT_EQ(s.steps.size(), 1u);  // the good line survives
    }
}

TEST(InputScriptTest, StepsAreOrderedByFrameThenByLine) {
    eng::InputScript s =
        eng::parseInputScript("at 5 key A\n# comment\nat 2 key B\nat 5 key C\r\nat 2 click 1 1\n");
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[1].line, 5);
    EXPECT_EQ(s.steps[2].line, 1);
    EXPECT_EQ(s.steps[3].line, 4);
    EXPECT_EQ(s.lastFrame(), 6);  // the key on frame 5 lets go on 6
}

// The last frame adds the full length of each wait to the plain schedule: the key on 5 is released
// on 6, and 30 + 10 frames of waiting make 46. A run limited to that many frames can't be cut
// short by its waits.
TEST(InputScriptTest, AWaitCountsAsLongAsItMayHold) {
    eng::InputScript s = eng::parseInputScript(
        "at 2 wait-for Canvas/Ok 30\nat 5 key A\nat 3 click-if Canvas/Maybe 10\n");
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s.steps.size(), 3u);
    // The click-if is written last but belongs to frame 3, so it sorts between the wait on 2 and
    // the key on 5.
    EXPECT_EQ(s.steps[1].action, Action::ClickIf);
    EXPECT_EQ(s.steps[1].frames, 10);
    EXPECT_EQ(s.steps[0].action, Action::WaitFor);
    EXPECT_EQ(s.steps[0].path, "Canvas/Ok");
    EXPECT_EQ(s.steps[0].frames, 30);
    EXPECT_EQ(s.lastFrame(), 46);
}

TEST(InputScriptTest, EmptyScriptHasNothingToDo) {
    eng::InputScript s = eng::parseInputScript("");
    EXPECT_TRUE(s.ok());
    EXPECT_EQ(s.lastFrame(), 0);
}

TEST(InputScriptTest, LoadsFromFileAndReportsAMissingOne) {
    test::TempDir tmp;
    const auto& dir = tmp.path();
    auto file = dir / "run.txt";
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before the file is read back.
    std::ofstream(file) << "at 2 key Space\n";
    EXPECT_EQ(eng::loadInputScript(file.string()).steps.size(), 1u);

    eng::LogCapture log;
    eng::InputScript missing = eng::loadInputScript((dir / "none.txt").string());
    // An unreadable file makes the script not ok, so a caller can tell it from an empty script,
    // which is ok.
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(log.contains("Cannot read input script " + (dir / "none.txt").string()));
}

}  // namespace
