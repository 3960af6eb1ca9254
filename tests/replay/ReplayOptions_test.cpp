// The replay's command line: what each option sets, and what is refused.
#include "replay/ReplayOptions.h"

#include <gtest/gtest.h>

namespace {

using replay::ParseReplayOptions;

TEST(ReplayOptions, ReadsEveryOptionInBothForms) {
    const auto r =
        ParseReplayOptions({"--moves", "a.txt", "--kingdom=3", "--level", "2", "--seed=77", "--fps",
                            "30", "--window", "--assets", "/x", "--log=error"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.movesFile, "a.txt");
    EXPECT_EQ(r.options.kingdom, 3);
    EXPECT_EQ(r.options.level, 2);
    EXPECT_EQ(r.options.seed, 77);
    EXPECT_EQ(r.options.fps, 30);
    EXPECT_DOUBLE_EQ(r.options.frameTime(), 1.0 / 30);
    EXPECT_TRUE(r.options.window);
    EXPECT_EQ(r.options.assetsDir, "/x");
    EXPECT_EQ(r.options.logLevel, eng::LogLevel::Error);
}

TEST(ReplayOptions, DefaultsToHeadlessAt60AndTheLastModeWins) {
    const auto plain = ParseReplayOptions({"--moves", "m"});
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain.options.window);
    EXPECT_EQ(plain.options.fps, 60);
    EXPECT_EQ(plain.options.seed, 1);
    const auto last = ParseReplayOptions({"--window", "--headless", "--moves", "m"});
    ASSERT_TRUE(last.ok());
    EXPECT_FALSE(last.options.window);
    EXPECT_TRUE(ParseReplayOptions({"--help"}).options.help);
}

TEST(ReplayOptions, ScreenshotAtAFrame) {
    const auto r =
        ParseReplayOptions({"--moves", "m", "--window", "--screenshot=b.png", "--at", "150"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.screenshot, "b.png");
    EXPECT_EQ(r.options.screenshotFrame, 150);
    const auto last = ParseReplayOptions({"--moves", "m", "--window", "--screenshot", "c.png"});
    ASSERT_TRUE(last.ok()) << last.error;
    EXPECT_EQ(last.options.screenshotFrame, 0);  // after the last frame
}

TEST(ReplayOptions, RefusesBadCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {},                                         // no move list
        {"--moves"},                                // no value
        {"--moves", ""},                            // empty path
        {"--moves", "m", "--fps", "0"},             // no frame step
        {"--moves", "m", "--fps", "60.5"},          // not whole
        {"--moves", "m", "--kingdom", "8"},         // past the last kingdom
        {"--moves", "m", "--level", "-1"},          // negative
        {"--moves", "m", "--seed", "2147483648"},   // past int32
        {"--moves", "m", "--log", "loud"},          // unknown level
        {"--moves", "m", "--window=yes"},           // a flag with a value
        {"--moves", "m", "--frames", "10"},         // unknown option
        {"--moves", "m", "--screenshot", "a.png"},  // pictures need a window
        {"--moves", "m", "--window", "--at", "5"},  // a frame without a picture
        {"--moves", "m", "--window", "--screenshot", "a.png", "--at", "0"},  // frames count from 1
    };
    for (const auto& args : bad) {
        const auto r = ParseReplayOptions(args);
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        EXPECT_FALSE(r.ok()) << line;
    }
}

}  // namespace
