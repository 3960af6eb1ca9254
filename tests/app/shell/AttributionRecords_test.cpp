/*
 * Checks how JSON text becomes ConversionData and Attribution records. Each test parses one
 * literal with CreateFromJSON and compares the resulting fields, covering plain values, values of
 * another JSON type, and text that cannot be read, which must leave an empty record and a log
 * line.
 */
#include "app/shell/AttributionRecords.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

using app::Attribution;
using app::ConversionData;

TEST(AttributionRecordsTest, ConversionDataReadsTheFieldsTheServiceSends) {
    const ConversionData data = ConversionData::CreateFromJSON(
        R"({"af_status":"Non-organic","media_source":"fb","campaign":"spring",)"
        R"("af_dp":"quilogrubble://sauce","shortlink":"ab12","is_first_launch":true,)"
        R"("is_fb":false,"extra":{"nested":1}})");
    EXPECT_EQ(data.af_status, "Non-organic");
    EXPECT_EQ(data.campaign, "spring");
    EXPECT_EQ(data.af_dp, "quilogrubble://sauce");
    EXPECT_EQ(data.shortlink, "ab12");
    EXPECT_TRUE(data.is_first_launch);
    EXPECT_FALSE(data.is_fb);
}

TEST(AttributionRecordsTest, NullsFlagsAsTextAndNumbersAreLaidOntoTheRecordsTypes) {
    // Null becomes an empty string, the number 1714550400 becomes the text "1714550400", and the
    // quoted flags "true" and "no" become true and false.
    const ConversionData data = ConversionData::CreateFromJSON(
        R"({"af_dp":"quilogrubble://diamonds","shortlink":null,"install_time":1714550400,)"
        R"("is_first_launch":"true","is_fb":"no"})");
    EXPECT_EQ(data.af_dp, "quilogrubble://diamonds");
    EXPECT_EQ(data.shortlink, "");
    EXPECT_EQ(data.install_time, "1714550400");
    EXPECT_TRUE(data.is_first_launch);
    EXPECT_FALSE(data.is_fb);
}

TEST(AttributionRecordsTest, UnreadableTextIsLoggedAndGivesAnEmptyRecord) {
    // Empty text, non-JSON, an array at the root and an array in a text field all count as
    // unreadable. The capture is new for each text, so each one has to log for itself.
    for (const char* text : {"", "not json", "[1,2]", R"({"af_dp":["x"]})"}) {
        eng::LogCapture log;
        const ConversionData data = ConversionData::CreateFromJSON(text);
        EXPECT_FALSE(data.is_first_launch) << text;
        EXPECT_EQ(data.af_dp, "") << text;
        EXPECT_TRUE(log.containsPart("Unreadable conversion data")) << text;
    }
}

TEST(AttributionRecordsTest, AttributionReadsItsLinkFields) {
    const Attribution data = Attribution::CreateFromJSON(
        R"({"link":"https://x.example/ab","af_dp":"quilogrubble://special","pid":"email",)"
        R"("is_retargeting":"true"})");
    EXPECT_EQ(data.link, "https://x.example/ab");
    EXPECT_EQ(data.af_dp, "quilogrubble://special");
    EXPECT_EQ(data.pid, "email");
    // Unlike the flags of ConversionData, this one stays text.
    EXPECT_EQ(data.is_retargeting, "true");
}

}  // namespace
