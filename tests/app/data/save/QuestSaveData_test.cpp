/*
 * Tests the saved record of a single quest, both on its own and inside the live player. The
 * ordinary setters mark the quest and the player dirty, while the two date shortcuts mark nothing,
 * so code using them has to see to the marking itself. The date is stored as text and parsed on
 * reading; text that cannot be parsed reads as the smallest date. The dirty flag is not part of
 * the JSON.
 */
#include "app/data/save/QuestSaveData.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/data/DatabaseFixture.h"
#include "app/data/DateText.h"
#include "engine/json/record.h"

namespace {

using app::DateTime;
using app::QuestSaveData;

class QuestSaveDataTest : public test::DatabaseFixture {};

TEST_F(QuestSaveDataTest, SettersMarkTheQuestAndTheLivePlayerRecord) {
    loaded();
    app::Save::PlayerData& player = *app::Database::PlayerData();
    const std::function<void(QuestSaveData&)> setters[] = {
        [](QuestSaveData& q) { q.setProgressTracker(3); },
        [](QuestSaveData& q) { q.setClaimed(true); },
        [](QuestSaveData& q) { q.setIsOriginalQuest(true); },
        [](QuestSaveData& q) { q.setDateCreated(DateTime::utc(2024, 5, 1)); },
    };
    for (const auto& set : setters) {
        QuestSaveData& quest = player.GetQuestData(4);
        // Both flags are cleared for each setter, since the one before has already marked them.
        quest.setIsDirty(false);
        player.setIsDirty(false);
        set(quest);
        EXPECT_TRUE(quest.IsDirty());
        EXPECT_TRUE(player.IsDirty());
    }
    EXPECT_EQ(player.GetQuestData(4).DateCreated(), DateTime::utc(2024, 5, 1));
}

TEST_F(QuestSaveDataTest, DateShortcutsWriteTheRoundTripFormWithoutMarking) {
    QuestSaveData quest(7);
    quest.SetDateCreatedToday();
    EXPECT_EQ(quest.DateCreated(), DateTime::Today());
    EXPECT_NE(eng::toJson(quest).find(app::DateText::formatRoundTrip(DateTime::Today())),
              std::string::npos);
    quest.SetDateCreatedMinValue();
    EXPECT_EQ(quest.DateCreated(), DateTime::MinValue());
    // The stored form has seven fraction digits and no zone suffix, unlike the player's own dates,
    // which end in Z.
    EXPECT_NE(eng::toJson(quest).find(R"("dateCreated":"0001-01-01T00:00:00.0000000")"),
              std::string::npos);
    EXPECT_FALSE(quest.IsDirty());
}

TEST_F(QuestSaveDataTest, AnUnseenIdGivesAFreshRecordWithAnUnreadableDate) {
    loaded();
    app::Save::PlayerData& player = *app::Database::PlayerData();
    QuestSaveData& quest = player.GetQuestData(41);
    EXPECT_EQ(quest.ID(), 41);
    EXPECT_EQ(quest.ProgressTracker(), 0);
    EXPECT_FALSE(quest.Claimed());
    EXPECT_FALSE(quest.IsOriginalQuest());
    EXPECT_EQ(quest.DateCreated(), DateTime::MinValue());
    // Comparing addresses is valid here because no other quest is created in between; adding one
    // could move the records.
    EXPECT_EQ(&player.GetQuestData(41), &quest);  // kept, not made again
}

TEST_F(QuestSaveDataTest, JsonHoldsTheFiveSavedFieldsAndReadsBack) {
    QuestSaveData quest(3);
    quest.setProgressTracker(5);
    quest.setClaimed(true);
    const std::string json = eng::toJson(quest);
    for (const char* name : {"\"id\":3", "\"progressTracker\":5", "\"claimed\":true",
                             "\"dateCreated\"", "\"isOriginalQuest\":false"})
        EXPECT_NE(json.find(name), std::string::npos) << name;
    EXPECT_EQ(json.find("isDirty"), std::string::npos);
    QuestSaveData garbled;
    // A bad date does not make loading fail: the other fields are taken and only the reading of
    // the date falls back.
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"id":2,"dateCreated":"yesterday"})", garbled));
    EXPECT_EQ(garbled.ID(), 2);
    EXPECT_EQ(garbled.DateCreated(), DateTime::MinValue());
}

}  // namespace
