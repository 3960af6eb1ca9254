/*
 * Pins what save records have in common: how their file names are built, what a new record starts
 * with and how its time stamp is read. GameData serves as the concrete record where an instance is
 * needed.
 */
#include "app/data/save/SaveData.h"

#include <gtest/gtest.h>

#include "app/data/save/GameData.h"
#include "engine/log.h"

namespace {

using app::SaveData;

TEST(SaveData, FileNamesJoinStemDeviceIdAndExtension) {
    EXPECT_EQ(SaveData::GetFile("GameData", "0f1e2d3c4b5a69788796a5b4c3d2e1f0"),
              "GameData-0f1e2d3c4b5a69788796a5b4c3d2e1f0.dat");
    // Without a database there is no device id; the name still stays inside the folder.
    EXPECT_EQ(SaveData::GetFile("PlayerData"), "PlayerData-unknown.dat");
}

TEST(SaveData, DeviceIdsAreCleanedBeforeTheyBecomeFileNames) {
    // Dots, slashes, backslashes, colons and spaces each turn into one underscore, so the six
    // characters of "../../" become six underscores. An empty id becomes "unknown".
    struct Case {
        const char* id;
        const char* safe;
    } cases[] = {
        {"abc-DEF_123", "abc-DEF_123"},
        {"../../etc/passwd", "______etc_passwd"},
        {"a/b\\c:d e", "a_b_c_d_e"},
        {"", "unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveData::fileSafeDeviceId(c.id), c.safe) << c.id;
    EXPECT_EQ(SaveData::fileSafeDeviceId(std::string(200, 'a')).size(), 64u);
}

TEST(SaveData, NewRecordIsDirtyWithTheZeroTimeStamp) {
    app::GameData record;
    EXPECT_TRUE(record.IsDirty());
    EXPECT_EQ(record.SaveTimestamp(), "0001-01-01T00:00:00Z");
    EXPECT_EQ(record.Collection(), "saves");
}

TEST(SaveData, UnreadableTimeStampWarnsAndReadsAsTheZeroDate) {
    app::GameData record;
    record.setSaveTimestamp("3/10/2024 12:02:00 PM");
    EXPECT_EQ(record.SaveTimestampDateTime(), app::DateTime::utc(2024, 3, 10, 12, 2));
    record.setSaveTimestamp("not a date");
    // The capture starts after the bad text is set, so the warning found below comes from reading
    // the stamp and not from storing it.
    eng::LogCapture log;
    EXPECT_EQ(record.SaveTimestampDateTime(), app::DateTime::MinValue());
    EXPECT_TRUE(log.contains("Save data timestamp failed to parse."));
}

}  // namespace
