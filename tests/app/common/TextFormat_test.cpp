/*
 * Runs app::formatText over a table of format strings, arguments and expected results, one test
 * for each row. Items that can be filled are replaced, while an item that is malformed or lacks
 * its argument stays in the output exactly as written.
 */
#include "app/common/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::FormatArg;

struct Case {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

class TextFormatTest : public ::testing::TestWithParam<Case> {};

TEST_P(TextFormatTest, FillsWhatFitsAndKeepsTheRestVisible) {
    const Case& c = GetParam();
    EXPECT_EQ(app::formatText(c.format, c.args), c.expected);
}

// In "{{{0}}}" the doubled braces become single ones around the item, giving "{7}". An item is
// {index,width:format}: the number is formatted first and then padded, so 7 under "{0,5:D3}"
// becomes "007" and then "  007". A negative width pads on the right. D counts digits without the
// sign, so -5 under D3 is "-005". An unknown format falls back to the plain number, but a bad
// width makes the whole item plain text.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFormatTest,
    ::testing::Values(
        Case{"InOrder", "{0} of {1}", {3, 10}, "3 of 10"},
        Case{"ReorderedAndRepeated", "{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        Case{"MissingArgumentStaysAsWritten", "Zone {0}, city {1}", {4}, "Zone 4, city {1}"},
        Case{"NoArgumentsAtAll", "Hello {0}", {}, "Hello {0}"},
        Case{"ExtraArgumentsIgnored", "Win!", {1, 2, 3}, "Win!"},
        Case{"EscapedBraces", "{{{0}}}", {7}, "{7}"},
        Case{"StrayClosingBrace", "a } b", {}, "a } b"},
        Case{"UnclosedItem", "score {0", {5}, "score {0"},
        Case{"BraceInsideUnclosedItem", "{ {0}", {5}, "{ 5"},
        Case{"NotAnIndex", "{name} {0}", {"x"}, "{name} x"}, Case{"EmptyItem", "{}", {"x"}, "{}"},
        Case{"NegativeIndex", "{-1}", {"x"}, "{-1}"},
        Case{"TwoDigitIndex", "{10}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
        Case{"ZeroPaddedWhole", "{0:D2}h {1:D2}m {2:D2}s", {1, 1, 12}, "01h 01m 12s"},
        Case{"ZeroPaddedNegative", "{0:D3}", {-5}, "-005"},
        Case{"ZerosPattern", "{0:00}:{1:00}", {2, 5}, "02:05"},
        Case{"FixedDefaultsToTwo", "{0:F}", {2.5}, "2.50"},
        Case{"FixedZeroDecimals", "{0:F0}", {3.0}, "3"},
        Case{"Thousands", "{0:N0} coins", {1234567}, "1,234,567 coins"},
        Case{"ThousandsNegativeWithDecimals", "{0:N2}", {-1234.5}, "-1,234.50"},
        Case{"UnknownFormatShowsTheNumber", "{0:X9}", {42}, "42"},
        Case{"FormatOnTextIgnored", "{0:D5}", {"abc"}, "abc"},
        Case{"DoubleWithoutFormat", "{0}", {0.25}, "0.25"},
        Case{"RightAligned", "[{0,4}]", {7}, "[   7]"},
        Case{"LeftAligned", "[{0,-4}]", {7}, "[7   ]"},
        Case{"AlignedAndFormatted", "[{0,5:D3}]", {7}, "[  007]"},
        Case{"BadAlignmentIsNotAnItem", "{0,x}", {7}, "{0,x}"},
        Case{"OverlongWidthIsNotAnItem", "{0,999999}", {7}, "{0,999999}"},
        Case{"PrintfDirectivesAreText", "%s %n %d {0}", {"ok"}, "%s %n %d ok"},
        Case{"BoolAsWord", "{0}", {true}, "True"},
        Case{"Utf8Untouched", "Уровень {0}", {3}, "Уровень 3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
