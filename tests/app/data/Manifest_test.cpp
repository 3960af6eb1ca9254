/*
 * Exercises the keyed record tables through several concrete manifests. JSON text holds parallel
 * key and value lists; loading pairs them up, and Get or Find then answers by id with a pointer
 * that is null for an unknown one. Text can be passed directly or come from an asset store, and
 * either failure leaves the table empty with a logged error. LogCapture is created before the step
 * whose messages count.
 */
#include "app/data/Manifest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/data/Manifests.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

// Ids 0 and 3 leave a gap, so position and id differ for the second record and ids 1 and 2 are
// missing.
constexpr const char* kTwoKingdoms =
    R"({"dictionary":{"m_keys":[0,3],"m_values":[{"id":0,"name":"KINGDOM_0"},)"
    R"({"id":3,"name":"KINGDOM_3"}]}})";

TEST(ManifestTest, AnswersRecordsById) {
    app::WorldManifest kingdoms;
    ASSERT_TRUE(kingdoms.LoadFromJson(kTwoKingdoms, "test"));
    ASSERT_EQ(kingdoms.size(), 2u);
    const app::WorldData* third = kingdoms.Get(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->ID(), 3);
    EXPECT_EQ(third->UntranslatedName(), "KINGDOM_3");
    // Kept in the file's order.
    EXPECT_EQ(kingdoms.Dictionary().begin()->first, 0);
}

TEST(ManifestTest, AMissingIdIsAnErrorForGetAndQuietForFind) {
    app::WorldManifest kingdoms;
    ASSERT_TRUE(kingdoms.LoadFromJson(kTwoKingdoms, "test"));
    eng::LogCapture log;
    EXPECT_EQ(kingdoms.Find(1), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(kingdoms.Get(1), nullptr);
    EXPECT_TRUE(log.contains("No record with id 1 in WorldManifest."));
}

TEST(ManifestTest, ARecordTakesItsKeyAsId) {
    app::QuestManifest quests;
    eng::LogCapture log;
    ASSERT_TRUE(quests.LoadFromJson(
        R"({"dictionary":{"m_keys":[5],"m_values":[{"id":6,"name":"Q"}]}})", "test"));
    // The key wins over the record's own id: 6 is overwritten with 5, so lookups and ID() agree.
    EXPECT_EQ(quests.Get(5)->ID(), 5);
    EXPECT_TRUE(log.contains("QuestManifest: record under key 5 has id 6; using the key"));
}

struct BadText {
    const char* text;
    const char* fragment;
};

TEST(ManifestTest, UnreadableTextLeavesItEmptyWithAnError) {
    const BadText cases[] = {
        {"{not json", "RecipeManifest: cannot read recipes.json"},
        {R"({"dictionary":{"m_keys":[1,1],"m_values":[{},{}]}})", "duplicate key"},
        {R"({"dictionary":{"m_keys":["a"],"m_values":[{}]}})", "RecipeManifest: cannot read"},
    };
    for (const auto& c : cases) {
        app::RecipeManifest recipes;
        // An earlier record makes the table non-empty, so size 0 afterwards proves that a failed
        // load also clears old contents.
        recipes.Set(1, {});
        eng::LogCapture log;
        EXPECT_FALSE(recipes.LoadFromJson(c.text, "recipes.json")) << c.text;
        EXPECT_EQ(recipes.size(), 0u) << c.text;
        EXPECT_TRUE(log.containsPart(c.fragment)) << c.text;
    }
}

TEST(ManifestTest, OutfitsKeepTheirPackagePath) {
    app::OutfitManifest outfits;
    ASSERT_TRUE(outfits.LoadFromJson(
        R"({"dictionary":{"m_keys":[11],"m_values":[{"id":11,"name":"O","assetBundlePath":"Outfits/Chef"}]}})",
        "test"));
    EXPECT_EQ(outfits.Get(11)->AssetBundlePath, "Outfits/Chef");
}

class ManifestAssetTest : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir / "Resources/Data/Manifests");
        std::ofstream(dir / ("Resources/Data/Manifests/" + name + ".json")) << text;
    }
    // Must stay declared before the store, whose initializer reads its path; members are built in
    // declaration order.
    test::TempDir dir;
    eng::AssetStore store{dir.path(), dir / "Resources"};
};

TEST_F(ManifestAssetTest, LoadsTheDataAssetNamedAfterIt) {
    write("WorldManifest", kTwoKingdoms);
    app::WorldManifest kingdoms;
    EXPECT_EQ(kingdoms.assetPath(), "Data/Manifests/WorldManifest");
    ASSERT_TRUE(kingdoms.Load(store));
    EXPECT_NE(kingdoms.Get(0), nullptr);
}

TEST_F(ManifestAssetTest, AMissingAssetLeavesItEmptyWithAnError) {
    // The manifests folder exists with another table's file in it, so just the bots' own asset is
    // missing.
    write("WorldManifest", kTwoKingdoms);
    app::BotManifest bots;
    eng::LogCapture log;
    EXPECT_FALSE(bots.Load(store));
    EXPECT_EQ(bots.size(), 0u);
    EXPECT_TRUE(log.contains("BotManifest: no data asset at Data/Manifests/BotManifest"));
}

}  // namespace
