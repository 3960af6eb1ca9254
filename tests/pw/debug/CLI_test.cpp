/*
 * Tests the in-game console: a submitted line is printed, put in the history and split into a
 * command name and arguments for the registered handler. The console slides between closed and
 * open over several frames, driven by a key, by a three-finger drag or by direct calls, and it
 * takes lines only while open. Log lines can be echoed into it from other threads, but they are
 * printed in its own update. Much of the interface is static and acts on one instance, so a world
 * has room for a single console.
 */
#include "pw/debug/CLI.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace {

using pw::Parlowen::CLI;
using pw::Parlowen::MessageType;
using pw::Parlowen::OpenState;
using Args = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60;

class CLITest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument is the history capacity; the history test depends on it being 3.
        cli = CLI::Initialize(world, false, 3);
        ASSERT_NE(cli, nullptr);
        // With false the console is open at once, without sliding, so submit works from the first
        // line of a test.
        CLI::Open(false);
    }
    void submit(const std::string& line) {
        cli->SetInputFieldText(line);
        cli->Submit(false);
    }
    // Press and release each get a frame of their own, so one call steps the world twice. Tests
    // that count frames of the slide have to include both.
    void key(eng::Key k) {
        world.input().beginFrame();
        world.input().keyEvent(k, true);
        world.step(kFrame);
        world.input().beginFrame();
        world.input().keyEvent(k, false);
        world.step(kFrame);
    }

    eng::LogCapture log;
    eng::World world;
    CLI* cli = nullptr;
};

TEST_F(CLITest, CommandLinesSplitAtEverySpaceKeepingEmptyArguments) {
    std::vector<Args> calls;
    CLI::RegisterCommand("give", [&](const Args& a) { calls.push_back(a); });
    const struct {
        const char* line;
        Args args;
    } cases[] = {
        {"give", {}},
        {"give coins 10", {"coins", "10"}},
        {"give coins  10", {"coins", "", "10"}},
        {"give coins ", {"coins", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        calls.clear();
        submit(c.line);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], c.args);
        EXPECT_EQ(cli->Command(), "");  // ready for the next line
    }
    EXPECT_EQ(cli->state(), OpenState::Open);
}

TEST_F(CLITest, UnknownCommandPrintsTheWholeLineAndStillEntersTheHistory) {
    submit("warp  7");
    // The line is echoed first, in grey, and the error follows in red. Both keep the double space,
    // as they show the raw line and not the split one.
    EXPECT_EQ(cli->messageTexts(),
              (std::vector<std::string>{"warp  7", "Command warp  7 is not a valid command."}));
    EXPECT_EQ(cli->messages()[0]->color(), (eng::Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_EQ(cli->messages()[1]->color(), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(cli->inputHistory(), std::vector<std::string>{"warp  7"});
}

TEST_F(CLITest, DuplicateCommandIsRefusedAndTheFirstHandlerStays) {
    int first = 0, second = 0;
    CLI::RegisterCommand("ping", [&](const Args&) { ++first; });
    CLI::RegisterCommand("ping", [&](const Args&) { ++second; });
    EXPECT_TRUE(log.contains(
        "Command ping has already been registered. Duplicate commands are not supported."));
    submit("ping");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(CLITest, HistoryKeepsTheNewestUpToItsCapacityAndTheIndexIsClamped) {
    // Four lines into a capacity of three: "a" falls out, and the rest are held newest first.
    for (const char* line : {"a", "b", "c", "d"})
        submit(line);
    EXPECT_EQ(cli->inputHistory(), (std::vector<std::string>{"d", "c", "b"}));
    key(eng::Key::Up);
    EXPECT_EQ(cli->Command(), "d");
    // Three entries give a highest index of 2, the oldest line, so 7 ends there. At the other end
    // -1 stands for no entry and an empty input, and -5 is raised to it.
    cli->SetHistoryIndex(7);
    EXPECT_EQ(cli->HistoryIndex(), 2);
    EXPECT_EQ(cli->Command(), "b");
    key(eng::Key::Down);
    EXPECT_EQ(cli->Command(), "c");
    cli->SetHistoryIndex(-5);
    EXPECT_EQ(cli->HistoryIndex(), -1);
    EXPECT_EQ(cli->Command(), "");
    // A smaller capacity trims the existing history at once and keeps the newest line.
    CLI::SetInputHistoryBuffer(1);
    EXPECT_EQ(cli->inputHistory(), std::vector<std::string>{"d"});
}

TEST_F(CLITest, ReturnSubmitsAndKeepsTheConsoleOpenForTheNextLine) {
    int runs = 0;
    CLI::RegisterCommand("go", [&](const Args&) { ++runs; });
    world.step(kFrame);
    cli->SetInputFieldText("go");
    key(eng::Key::Enter);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cli->state(), OpenState::Open);
    EXPECT_EQ(cli->Command(), "");
}

TEST_F(CLITest, TheHundredAndFirstMessageRemovesTheFirst) {
    // Prints m0 to m100, which is 101 messages for 100 places, so m0 is the one to go.
    for (int i = 0; i < CLI::MESSAGE_BUFFER + 1; ++i)
        CLI::Print("m" + std::to_string(i));
    auto texts = cli->messageTexts();
    ASSERT_EQ(texts.size(), static_cast<size_t>(CLI::MESSAGE_BUFFER));
    EXPECT_EQ(texts.front(), "m1");
    EXPECT_EQ(texts.back(), "m100");
}

TEST_F(CLITest, EchoedLogLinesArriveOnTheMainThreadColouredByLevel) {
    eng::Log::info("before the echo");  // the echo is off
    CLI::PrintUnityLogs = true;
    // Joining before the next log call fixes the order of the two lines, which the checks below
    // depend on.
    std::thread([] { eng::Log::warning("from a worker"); }).join();
    eng::Log::error("bad <tag> here");
    EXPECT_TRUE(cli->messages().empty());  // printed in the console's update
    world.step(kFrame);
    auto texts = cli->messageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "[Engine] from a worker");
    EXPECT_EQ(cli->messages()[0]->color(), (eng::Color{1, 1, 0, 1}));
    // The bytes are the UTF-8 form of U+2039, a character that looks like "<". It replaces the
    // real one so that logged text cannot be read as markup.
    EXPECT_EQ(texts[1], "[Engine] bad \xE2\x80\xB9tag> here");  // no tag: nothing to warn about
    EXPECT_EQ(cli->messages()[1]->color(), (eng::Color{1, 0, 0, 1}));
    // More frames must not print the same lines again, nor echo the console's own output back into
    // itself.
    for (int i = 0; i < 5; ++i)
        world.step(kFrame);
    EXPECT_EQ(cli->messages().size(), 2u);
}

TEST_F(CLITest, ThreeFingersDraggingATwelfthOfTheScreenOpenAndClose) {
    CLI::Close(false);
    EXPECT_FLOAT_EQ(cli->dragLengthThreshold(), 1920.0f / 12);
    auto fingers = [](float y) {
        std::vector<eng::Touch> t(3);
        for (int i = 0; i < 3; ++i)
            t[i] = {i, {100.0f * i, y}, eng::Touch::Phase::Moved};
        return t;
    };
    cli->trackGesture(fingers(500));
    // The movement of all three fingers is added up and compared with the threshold of 1920 / 12 =
    // 160.
    cli->trackGesture(fingers(553));  // 3 x 53 = 159: not yet
    EXPECT_EQ(cli->state(), OpenState::Closed);
    cli->trackGesture({});  // lifting the fingers starts over
    cli->trackGesture(fingers(500));
    cli->trackGesture(fingers(554));  // 162
    EXPECT_EQ(cli->state(), OpenState::Opening);
    world.step(kFrame);  // 10000 units a second: 960 take a tenth of a second
    EXPECT_EQ(cli->state(), OpenState::Opening);
    // A frame covers 10000 / 60, about 167 units, so 960 units need six frames. One has already
    // run, and six more leave one to spare.
    for (int i = 0; i < 6; ++i)
        world.step(kFrame);
    EXPECT_EQ(cli->state(), OpenState::Open);
    EXPECT_FLOAT_EQ(cli->Y(), 0);
    cli->trackGesture({});
    cli->trackGesture(fingers(600));
    // Each finger moves down by 60, and 3 x -60 = -180 passes the threshold in the closing
    // direction.
    cli->trackGesture(fingers(540));  // -180
    EXPECT_EQ(cli->state(), OpenState::Closing);
}

TEST_F(CLITest, BackQuoteTogglesAndTheEventsFollowTheState) {
    int opened = 0, closed = 0;
    auto o = CLI::OnOpen.subscribe([&] { ++opened; });
    auto c = CLI::OnClosed.subscribe([&] { ++closed; });
    key(CLI::kToggleKey);
    // IsOpen turns false while the panel is still sliding; the state becomes Closed only when the
    // slide has ended.
    EXPECT_FALSE(CLI::IsOpen());
    for (int i = 0; i < 10; ++i)
        world.step(kFrame);
    EXPECT_EQ(cli->state(), OpenState::Closed);
    EXPECT_FLOAT_EQ(cli->Y(), CLI::kPanelHeight);
    EXPECT_EQ(closed, 1);
    key(CLI::kToggleKey);
    EXPECT_TRUE(CLI::IsOpen());
    // Only the two frames of the key press have run, too few for the whole slide, so OnOpen fires
    // without waiting for the panel to arrive.
    EXPECT_EQ(opened, 1);
    o.reset();
    c.reset();
}

TEST_F(CLITest, NothingIsSubmittedUnlessOpenAndASecondConsoleRemovesItself) {
    CLI::Close(true);
    submit("a");
    EXPECT_TRUE(cli->inputHistory().empty());
    world.createUIObject("Other")->addComponent<CLI>();
    EXPECT_TRUE(log.contains("There's only room for one ParloCli in this here game."));
    // The surplus console logs as soon as it is added, but its object leaves the world only with
    // the next step.
    world.step(kFrame);
    EXPECT_EQ(world.find("Other"), nullptr);
    EXPECT_EQ(CLI::instance(), cli);
}

}  // namespace
