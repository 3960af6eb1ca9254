/*
 * Checks percent encoding of single values and the joining of encoded fields into a form body.
 */
#include "platform/http/FormEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(FormEncodingTest, OnlyUnreservedCharactersPassAsThemselves) {
    // Encoding works on bytes, not characters: the two UTF-8 bytes c3 a9 become %C3%A9. A space
    // becomes %20, not a plus sign.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"abcXYZ019-_.~", "abcXYZ019-_.~"}, {"a b", "a%20b"},
        {"1&team=2", "1%26team%3D2"},       {"50%", "50%25"},
        {"caf\xc3\xa9", "caf%C3%A9"},       {"", ""},
        {"+/?#", "%2B%2F%3F%23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::percentEncode(c.in), c.out) << c.in;
}

TEST(FormEncodingTest, AFormJoinsItsFieldsInOrder) {
    EXPECT_EQ(platform::formBody({{"team", "1"}, {"teamid", "7"}}), "team=1&teamid=7");
    // Values are encoded before joining, so an ampersand inside one cannot start a new field.
    EXPECT_EQ(platform::formBody({{"location", "start&up=x"}}), "location=start%26up%3Dx");
    EXPECT_EQ(platform::formBody({}), "");
}

}  // namespace
