/*
 * Checks the device-wide save record: its defaults, which setters mark it dirty, and how it comes
 * back from JSON. Loading overwrites the fields the text names, and Validate must follow, because
 * it restores the 25 invite slots the rest of the code can index.
 */
#include "app/data/save/GameData.h"

#include <gtest/gtest.h>

#include "app/data/DatabaseFixture.h"
#include "app/data/DateText.h"

namespace {

using app::GameData;

class GameDataTest : public test::DatabaseFixture {};

TEST_F(GameDataTest, NewRecordCarriesThisDeviceAndEmptyInviteSlots) {
    useDeviceId("0123456789abcdef0123456789abcdef");
    createDatabase();
    GameData record;
    EXPECT_EQ(record.DeviceID(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(record.InviteIds().size(), 25u);
    EXPECT_TRUE(record.EventNotificationEnabled());
    EXPECT_FALSE(record.IsMusicMuted());
    EXPECT_EQ(record.avatarCustomizeLastOpenedText(), "0001-01-01T00:00:00.0000000");
}

TEST_F(GameDataTest, WithoutADatabaseTheDeviceIdIsNull) {
    GameData record;
    EXPECT_FALSE(record.DeviceID().has_value());
    // A missing device id is written as an explicit null, not as an empty text or a left-out key.
    EXPECT_NE(eng::toJson(record).find(R"("deviceID":null)"), std::string::npos);
}

TEST_F(GameDataTest, MutesAndSwitchesMarkDirtyButPlainFieldsDoNot) {
    GameData record;
    record.setIsDirty(false);
    // Device id and invites change without marking the record, so on their own these changes do
    // not request a save.
    record.setDeviceID(std::string("other"));
    record.setInviteIds({"a"});
    EXPECT_FALSE(record.IsDirty());
    record.setIsVoMuted(true);
    EXPECT_TRUE(record.IsDirty());
    record.setIsDirty(false);
    record.setDealNotificationEnabled(false);
    EXPECT_TRUE(record.IsDirty());
}

TEST_F(GameDataTest, PendingInvitesSurviveALoad) {
    GameData record;
    record.InviteIds()[3] = "invite";
    GameData loaded;
    ASSERT_TRUE(eng::fromJsonOverwrite(eng::toJson(record), loaded));
    loaded.Validate();
    EXPECT_EQ(loaded.InviteIds()[3], "invite");
}

TEST_F(GameDataTest, AShortInviteListGetsItsSlotsBack) {
    GameData record;
    // The loaded list replaces the 25 slots with two. Validate adds 23 empty ones at the end, so
    // "a" and "b" keep their positions.
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"inviteIds":["a","b"]})", record));
    record.Validate();
    ASSERT_EQ(record.InviteIds().size(), 25u);
    EXPECT_EQ(record.InviteIds()[1], "b");
    EXPECT_EQ(record.InviteIds()[24], "");
}

TEST_F(GameDataTest, AvatarEditorDateIsReadOnlyInTheRoundTripForm) {
    GameData record;
    record.setIsDirty(false);
    record.SetAvatarCustomizeLastOpenedToday();
    EXPECT_TRUE(record.IsDirty());
    EXPECT_EQ(record.AvatarCustomizeLastOpened(), app::DateTime::Today());
    // A date in another form does not fail the load. It reads as the minimum date, the same value
    // a new record has, and so replaces today's date set above.
    ASSERT_TRUE(
        eng::fromJsonOverwrite(R"({"avatarCustomizeLastOpened":"2/29/2024 12:00:00 AM"})", record));
    EXPECT_EQ(record.AvatarCustomizeLastOpened(), app::DateTime::MinValue());
}

}  // namespace
