/*
 * Covers how a quest gets its definition and its progress. The definition comes from JSON or text
 * parsers, with loading deriving the target from the collection text and replacing bad values.
 * Progress is not stored in the quest: SaveData looks it up in the player's data by the quest's
 * id, and gives null until saves are loaded.
 */
#include "app/data/QuestData.h"

#include <gtest/gtest.h>

#include "app/data/DatabaseFixture.h"
#include "app/data/Manifests.h"
#include "engine/json/record.h"
#include "engine/log.h"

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
    // The same object, not a copy, so changes made through the quest reach the player's data.
    EXPECT_EQ(progress, &app::Database::PlayerData()->GetQuestData(12));
}

}  // namespace

namespace {

using app::QuestData;
using app::QuestObjectiveType;
using app::TileType;

TEST(QuestDataTargetTest, TheCollectionTextNamesAKingdomOrATile) {
    struct Case {
        const char* text;
        TileType tile;
        int kingdom;
    };
    // A number is a kingdom id, an exact tile name is a tile; the side not named stays at
    // TileBlank or -1. Case counts: tilemeat matches neither.
    const Case cases[] = {{"3", TileType::TileBlank, 3},
                          {"TileMeat", TileType::TileMeat, -1},
                          {"tilemeat", TileType::TileBlank, -1},
                          {"", TileType::TileBlank, -1}};
    for (const auto& c : cases) {
        QuestData quest;
        quest.SetQuestCollection(c.text);
        EXPECT_EQ(quest.QuestCollectionTile(), c.tile) << c.text;
        EXPECT_EQ(quest.QuestCollectionKingdomID(), c.kingdom) << c.text;
    }
}

TEST(QuestDataTargetTest, EnumTextsFallBackToTheFirstValueWithAnError) {
    eng::LogCapture log;
    EXPECT_EQ(QuestData::ParseObjectiveType("MatchTile"), QuestObjectiveType::MatchTiles);
    EXPECT_TRUE(log.contains("Error parsing quest type."));
    EXPECT_EQ(QuestData::ParseObjectiveType("ClearIceBlocks"), QuestObjectiveType::ClearIceBlocks);
    // Numeric text is accepted too: 1 is the value of WinInKingdom. Names need the exact case,
    // which is why diamond below falls back to Coin.
    EXPECT_EQ(QuestData::ParseObjectiveType("1"), QuestObjectiveType::WinInKingdom);
    EXPECT_EQ(QuestData::ParseRewardType("diamond"), app::QuestRewardType::Coin);
    EXPECT_TRUE(log.contains("Error parsing quest reward type"));
    EXPECT_EQ(QuestData::ParseSizeType("Large"), app::QuestSizeType::Large);
    EXPECT_EQ(QuestData::ParseSizeType("Huge"), app::QuestSizeType::Small);
    EXPECT_TRUE(log.contains("Error parsing quest size type"));
}

TEST(QuestDataTargetTest, LoadingDerivesTargetsAndRepairsBadValues) {
    app::QuestManifest quests;
    eng::LogCapture log;
    // Repairs keep the record: size 5 becomes 0 (Small) and a threshold of 0 becomes 1, while the
    // text 4 becomes the kingdom id.
    ASSERT_TRUE(quests.LoadFromJson(
        R"({"dictionary":{"m_keys":[0],"m_values":[{"id":0,"objectiveType":1,"sizeType":5,)"
        R"("rewardType":1,"completionThreshold":0,"questCollection":"4"}]}})",
        "test"));
    const QuestData* quest = quests.Get(0);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->QuestCollectionKingdomID(), 4);
    EXPECT_EQ(quest->SizeType(), app::QuestSizeType::Small);
    EXPECT_EQ(quest->RewardType(), app::QuestRewardType::Diamond);
    EXPECT_EQ(quest->CompletionThreshold(), 1);
    EXPECT_TRUE(log.contains("QuestManifest: quest 0: size 5 is out of range; using 0"));
}

}  // namespace
