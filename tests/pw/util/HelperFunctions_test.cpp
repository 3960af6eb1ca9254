/*
 * Pins down the helpers that turn text into XML, floats, times, calendar days and enums. Bad input
 * is expected to come back as a null pointer, a caller's fallback or the enum's zero value, and
 * where a helper takes a logging flag a log capture shows whether it wrote a line. The enum tests
 * need the name table registered for a local enum, so that table stands ahead of them.
 */
#include "pw/util/HelperFunctions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/log.h"

namespace {

using pw::HelperFunctions;
using namespace std::chrono;

// The values are out of order on purpose: 0 is what a failed lookup returns, and -1 becomes
// 4294967295 when read as unsigned, so it sorts after 2.
enum class Tint : int { Red = 2, Clear = 0, Missing = -1 };

}  // namespace

// A specialization has to sit outside the unnamed namespace and be seen before a helper is first
// instantiated with Tint.
template <>
struct pw::EnumNames<Tint> {
    static constexpr std::string_view typeName = "Tint";
    static constexpr std::array<std::pair<Tint, std::string_view>, 3> members{
        {{Tint::Red, "Red"}, {Tint::Clear, "Clear"}, {Tint::Missing, "Missing"}}};
};

namespace {

TEST(HelperFunctions, CreateXmlOfEmptyTextLogsOnceWhenAsked) {
    eng::LogCapture log;
    EXPECT_EQ(HelperFunctions::createXml("", false), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(HelperFunctions::createXml("", true), nullptr);
    // The silent call left the log empty, so this single line belongs to the second call.
    EXPECT_EQ(log.count("[HelperFunctions](createXml) No content in string"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(HelperFunctions, CreateXmlRejectsMalformedText) {
    // A mismatched closing tag, text without an element, and a tag that never ends.
    for (const char* text : {"<a><b></a>", "just words", "<a"}) {
        eng::LogCapture log;
        EXPECT_EQ(HelperFunctions::createXml(text, true), nullptr) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the parser's own wording open.
        EXPECT_EQ(log.lines()[0].text.rfind(
                      "[HelperFunctions](createXml) Unable to parse xml, error: ", 0),
                  0u)
            << text;
        EXPECT_EQ(HelperFunctions::createXml(text, false), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(HelperFunctions, CreateXmlParsesADocument) {
    auto doc = HelperFunctions::createXml("<strings><string id=\"k\">v</string></strings>", true);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->document_element().child("string").attribute("id").value(), "k");
}

TEST(HelperFunctions, ParseFloatReadsOnlyTheInvariantForm) {
    struct Case {
        const char* text;
        float expected;
    };
    // No accepted text below parses to -7, so getting it back proves the text was refused.
    const float d = -7.0f;
    // Outer spaces, a sign, an exponent and a missing digit on one side of the point are accepted.
    // Anything left over after the number refuses the whole text: "1.5x" gives the fallback, not
    // 1.5.
    const Case cases[] = {
        {"1.5", 1.5f}, {"  -2.25e2 ", -225.0f},
        {"+3", 3.0f},  {".5", 0.5f},
        {"4.", 4.0f},  {"1E-3", 1e-3f},
        {"abc", d},    {"", d},
        {"   ", d},    {"1,5", d},
        {"1.5x", d},   {"1e", d},
        {"--1", d},    {"+-1", d},
        {"inf", d},    {"nan", d},
        {"0x10", d},   {"1 000", d},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelperFunctions::parseFloat(c.text, d), c.expected) << c.text;
}

TEST(HelperFunctions, ParseFloatIgnoresADecimalCommaLocale) {
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    // Takes the first locale that is installed; with none of them, the checks run in the current
    // one.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name)) break;
    EXPECT_EQ(HelperFunctions::parseFloat("1.5", 0), 1.5f);
    EXPECT_EQ(HelperFunctions::floatToString(1.5f), "1.5");
    // The locale belongs to the whole process, so later tests would inherit the change.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(HelperFunctions, FloatTextRoundTrips) {
    // Compared exactly, so the text must carry enough digits to give back the same float.
    for (float v : {1.5f, -0.25f, 0.1f, 123456.789f, 3e-8f, 0.0f}) {
        const std::string text = HelperFunctions::floatToString(v);
        EXPECT_EQ(HelperFunctions::parseFloat(text, -1), v) << text;
    }
    EXPECT_EQ(HelperFunctions::floatToString(0.1f), "0.1");
}

TEST(HelperFunctions, TimeStringShowsMinutesSecondsAndPaddedTenths) {
    // The last field is the tenths digit with a zero in front: 65.3 is 1 minute, 5 seconds and 3
    // tenths, hence ".03".
    EXPECT_EQ(HelperFunctions::convertFloatToTimeString(65.3f), "01:05.03");
    EXPECT_EQ(HelperFunctions::convertFloatToTimeString(0.0f), "00:00.00");
    // Tenths are cut, not rounded; rounding 599.99 would give ten minutes.
    EXPECT_EQ(HelperFunctions::convertFloatToTimeString(599.99f), "09:59.09");
    // Minutes run past 59, as there is no hours field.
    EXPECT_EQ(HelperFunctions::convertFloatToTimeString(3600.0f), "60:00.00");
}

HelperFunctions::DateTime at(int y, unsigned m, unsigned d, int h, int min) {
    return local_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min};
}

TEST(HelperFunctions, DayTestsCompareCalendarFields) {
    EXPECT_TRUE(HelperFunctions::isSameDay(at(2024, 3, 10, 0, 0), at(2024, 3, 10, 23, 59)));
    EXPECT_FALSE(HelperFunctions::isSameDay(at(2024, 3, 10, 23, 59), at(2024, 3, 11, 0, 0)));
    // A few minutes after one midnight, seen a few minutes after the next.
    EXPECT_TRUE(HelperFunctions::isYesterday(at(2024, 3, 10, 0, 5), at(2024, 3, 11, 0, 3)));
    EXPECT_FALSE(HelperFunctions::isToday(at(2024, 3, 10, 0, 5), at(2024, 3, 11, 0, 3)));
    EXPECT_TRUE(HelperFunctions::isYesterday(at(2023, 12, 31, 23, 58), at(2024, 1, 1, 0, 1)));
    // Both times lie before the 1970 epoch, 23 and 2 hours back, so the day is worked out from
    // negative counts.
    EXPECT_TRUE(HelperFunctions::isSameDay(at(1969, 12, 31, 1, 0), at(1969, 12, 31, 22, 0)));
    EXPECT_TRUE(HelperFunctions::isToday(HelperFunctions::localNow()));
}

TEST(HelperFunctions, EnumHelpersUseTheRegisteredNames) {
    eng::LogCapture log;
    EXPECT_EQ(HelperFunctions::stringToEnum<Tint>("Red", true), Tint::Red);
    EXPECT_EQ(HelperFunctions::stringToEnum<Tint>("", true), Tint::Clear);
    // Both calls above ask for logging, so neither a match nor an empty name counts as an error.
    EXPECT_TRUE(log.lines().empty());
    // Names match by exact case, so "red" falls back to Clear, the value 0.
    EXPECT_EQ(HelperFunctions::stringToEnum<Tint>("red", false), Tint::Clear);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(HelperFunctions::stringToEnum<Tint>("red", true), Tint::Clear);
    EXPECT_TRUE(log.contains("[PWUtils](stringToEnum) No enum of type Tint named \"red\""));

    // Ordered by value read as unsigned, so -1 comes last.
    EXPECT_EQ(HelperFunctions::getEnumList<Tint>(),
              (std::vector<Tint>{Tint::Clear, Tint::Red, Tint::Missing}));
    // Same order as the value list, so an index into one fits the other.
    EXPECT_EQ(HelperFunctions::getEnumNames<Tint>(),
              (std::vector<std::string>{"Clear", "Red", "Missing"}));
}

}  // namespace
