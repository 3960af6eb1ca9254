#include "app/data/QuestData.h"

#include <gtest/gtest.h>

#include "app/data/DatabaseFixture.h"
#include "engine/json/record.h"

namespace {

class QuestDataTest : public test::DatabaseFixture {};

TEST_F(QuestDataTest, SizeIsReadFromTheManifestAndProgressComesFromThePlayer) {
    app::QuestData quest;
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"id":12,"name":"Q_12","sizeType":2})", quest));
    EXPECT_EQ(quest.SizeType(), app::QuestSizeType::Large);
    EXPECT_EQ(quest.SaveData(), nullptr);  // no saves yet
    loaded();
    app::QuestSaveData* progress = quest.SaveData();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->ID(), 12);
    EXPECT_EQ(progress, &app::Database::PlayerData()->GetQuestData(12));
}

}  // namespace
