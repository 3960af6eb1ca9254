/*
 * Checks how command line words become run options, and what is said when they can't. Each test
 * passes a list of arguments to the parser and reads either the options or the single error text
 * from the result. The usage text is checked apart from that, by searching it for the name of each
 * option.
 */
#include "engine/backend/run_options.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// Mixes the two ways to give a value, as the next word ("--frames", "30") and after an equals sign
// ("--dt=0.02"), since both must reach the same field.
TEST(RunOptionsTest, ReadsEveryOption) {
    auto r = eng::parseRunOptions({"--headless", "--frames", "30", "--dt=0.02", "--data-dir",
                                   "/tmp/d", "--assets", "a", "--screenshot", "s.png",
                                   "--script=run.txt", "--log-level", "warning"});
    // Prints the parser's own error when the list is refused, and stops before options from a
    // failed parse are compared.
    ASSERT_TRUE(r.ok()) << r.error;
    const eng::RunOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.logLevel, eng::LogLevel::Warning);
    EXPECT_FALSE(o.help);
}

// Zero stands for "not given" in both frames and frameTime. The parser refuses 0 as a typed value
// for --frames, so the two can't be confused.
TEST(RunOptionsTest, DefaultsWithNoArguments) {
    auto r = eng::parseRunOptions({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_EQ(r.options.frameTime, 0);
    EXPECT_EQ(r.options.logLevel, eng::LogLevel::Info);
    EXPECT_TRUE(eng::parseRunOptions({"--help"}).options.help);
    EXPECT_EQ(eng::parseRunOptions({"--log-level", "none"}).options.logLevel, eng::LogLevel::None);
}

// Arguments that must be refused and the exact error text, which also serves as the trace label
// for the row.
struct BadOptionsCase {
    Args args;
    const char* error;
};

TEST(RunOptionsTest, BadCommandLinesSayWhatIsWrong) {
    // A number must be whole and in range: "5x" fails for its tail, "0" for being too small, and
    // "inf" for passing the upper bound of 1 second. A switch such as --headless refuses a value,
    // while "--script=" counts as having none.
    const BadOptionsCase cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number above 0, got 'ten'"},
        {{"--frames", "0"}, "--frames needs a whole number above 0, got '0'"},
        {{"--frames", "5x"}, "--frames needs a whole number above 0, got '5x'"},
        {{"--dt", "-0.1"}, "--dt needs seconds above 0 and at most 1, got '-0.1'"},
        {{"--dt", "inf"}, "--dt needs seconds above 0 and at most 1, got 'inf'"},
        {{"--log-level", "loud"}, "--log-level must be info, warning, error or none, got 'loud'"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--script="}, "option --script needs a value"},
    };
    for (const BadOptionsCase& c : cases) {
        SCOPED_TRACE(c.error);
        auto r = eng::parseRunOptions(c.args);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(RunOptionsTest, UsageNamesEveryOption) {
    std::string u = eng::runOptionsUsage("quilogrubble");
    // A new option has to be added to this list by hand to be covered.
    for (const char* opt : {"--headless", "--frames", "--dt", "--data-dir", "--assets",
                            "--screenshot", "--script", "--log-level", "--help"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}

}  // namespace
