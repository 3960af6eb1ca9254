/*
 * Checks how rich text is parsed into plain text, style runs and a list of unknown tags. One suite
 * compares the plain text and the number of unknown tags over a table of inputs, and a single test
 * looks at the runs in detail.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace {

struct StripCase {
    const char* name;
    const char* raw;
    const char* plain;
    // Counts tags, not pairs: an unsupported opener and its closer make two.
    size_t unknownTags;
};

class RichTextStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(RichTextStripTest, PlainTextDropsOnlyOurTags) {
    const StripCase& c = GetParam();
    eng::RichText r = eng::parseRichText(c.raw);
    EXPECT_EQ(r.plain, c.plain);
    EXPECT_EQ(r.unknown.size(), c.unknownTags);
}

// A closer such as </color> is dropped even when its opener was refused or absent, so
// BadColourStays keeps only the opener and counts one. A "<" that does not start a tag stays as
// text and is not counted, and it must not swallow a real tag that follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextStripTest,
    ::testing::Values(StripCase{"Plain", "Serve the truck", "Serve the truck", 0},
                      StripCase{"BoldItalic", "<b>Big</b> <i>win</i>", "Big win", 0},
                      StripCase{"Colour", "<color=#FF8800>+25</color> likes", "+25 likes", 0},
                      StripCase{"ColourWithAlpha", "<color=#ff880080>x</color>", "x", 0},
                      StripCase{"Size", "<size=48>3</size>/5", "3/5", 0},
                      StripCase{"Nested", "<b><color=#000000><size=20>a</size></color></b>", "a",
                                0},
                      StripCase{"StrayCloser", "a</b>b", "ab", 0},
                      StripCase{"UnknownTagStays", "<u>under</u>", "<u>under</u>", 2},
                      StripCase{"BadColourStays", "<color=red>r</color>", "<color=red>r", 1},
                      StripCase{"ShortHexStays", "<color=#FFF>w", "<color=#FFF>w", 1},
                      StripCase{"BadSizeStays", "<size=big>s", "<size=big>s", 1},
                      StripCase{"Unclosed", "I <3 pie", "I <3 pie", 0},
                      StripCase{"LessThanBeforeTag", "a < b <b>c</b>", "a < b c", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextTest, RunsCarryTheStyles) {
    eng::RichText r = eng::parseRichText("x<b>bo<color=#00FF00>ld</color></b><size=10>s</size>");
    ASSERT_EQ(r.plain, "xbolds");
    // Runs index into the plain text with an exclusive end: "bo" is 1 to 3, "ld" 3 to 5 and "s"
    // starts at 5. The unstyled "x" gets no run. The size is asserted because the lines below
    // index the list.
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[0].begin, 1u);
    EXPECT_EQ(r.runs[0].end, 3u);
    EXPECT_TRUE(r.runs[0].bold);
    // A run without a colour tag holds no colour, which differs from holding a default one.
    EXPECT_FALSE(r.runs[0].color.has_value());
    EXPECT_TRUE(r.runs[1].bold);
    ASSERT_TRUE(r.runs[1].color.has_value());
    EXPECT_EQ(*r.runs[1].color, (eng::Color{0, 1, 0, 1}));
    EXPECT_FALSE(r.runs[2].bold);
    EXPECT_EQ(r.runs[2].size, 10);
    EXPECT_EQ(r.runs[2].begin, 5u);
}

}  // namespace
