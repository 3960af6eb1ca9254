/*
 * Checks that placeholders are filled from a list of arguments and that a text which cannot be
 * filled gives nullopt.
 */
#include "pw/localization/CompositeFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(CompositeFormatTest, PlaceholdersBracesAndMalformedTexts) {
    const std::vector<std::string> args = {"a", "b"};
    struct Case {
        const char* format;
        std::optional<std::string> expected;
    };
    // With two arguments {2} is out of range. Width and number format are accepted but change
    // nothing: {1,5} gives a plain "b".
    const Case cases[] = {
        {"{0}-{1}-{0}", "a-b-a"},   {"{{0}} {1}", "{0} b"}, {"{1,5} {0:N2}", "b a"},
        {"no braces", "no braces"}, {"{2}", std::nullopt},  {"{x}", std::nullopt},
        {"{0", std::nullopt},       {"0}", std::nullopt},   {"{}", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pw::compositeFormat(c.format, args), c.expected) << c.format;
}

}  // namespace
