// The game's own data assets: every manifest loads without a repair, and
// every id the code relies on is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/common/I18n.h"
#include "app/data/ContentCheck.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"

namespace {

// QG_ASSETS wins when it is set. Otherwise the folder is found from this source file, three levels
// up from tests/app/data. If the build passes a relative __FILE__, the result depends on the
// working directory.
std::filesystem::path manifestsAssetsRoot() {
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets";
}

// Loads all eight manifests afresh for each test and records how that went. Several tests follow
// an id from one manifest into another, so the manifests are loaded as one set.
class ShippedManifestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must exist before the first Load, or the lines written while loading would be missed.
        eng::LogCapture log;
        eng::AssetStore store(manifestsAssetsRoot(), manifestsAssetsRoot() / "Resources");
        // The chain stops at the first manifest that fails to load. The ASSERT below then ends
        // SetUp and the test body is skipped, so no test runs on a half-filled set.
        bool ok = recipes.Load(store) && trucks.Load(store) && outfits.Load(store) &&
                  foodmojis.Load(store) && kingdoms.Load(store) && cities.Load(store) &&
                  quests.Load(store) && bots.Load(store);
        ASSERT_TRUE(ok);
        problems = app::CheckManifestReferences(
            {recipes, trucks, outfits, foodmojis, kingdoms, cities, quests, bots});
        // Copied out because the capture ends with SetUp. The failures added below are not fatal:
        // each line is reported, the body still runs, and a single logged line fails every test of
        // this fixture.
        logged = log.lines().size();
        for (const auto& line : log.lines())
            ADD_FAILURE() << "logged while loading: " << line.text;
    }

    app::RecipeManifest recipes;
    app::TruckManifest trucks;
    app::OutfitManifest outfits;
    app::FoodmojiManifest foodmojis;
    app::WorldManifest kingdoms;
    app::SinglePlayerCityManifest cities;
    app::QuestManifest quests;
    app::BotManifest bots;
    // Result of the cross-manifest reference check. SetUp only stores it, so a broken reference is
    // reported by LoadsCleanly and not by each test.
    int problems = 0;
    std::size_t logged = 0;
};

TEST_F(ShippedManifestsTest, LoadsCleanly) {
    EXPECT_EQ(problems, 0);
    EXPECT_EQ(logged, 0u);
}

TEST_F(ShippedManifestsTest, RecipesCoverEveryIdTheMatchTreatsSpecially) {
    // The ids must run from 0 to 20 without a gap. The truck test uses the same upper limit for
    // default recipes.
    for (int id = 0; id <= 20; ++id) {
        const app::RecipeData* recipe = recipes.Find(id);
        ASSERT_NE(recipe, nullptr) << id;
        EXPECT_GT(recipe->TotalActivationCost(), 0) << id;
        for (int level = 1; level <= 3; ++level) {
            const app::RecipeEffectSets& sets = recipe->GetEffectSets(level);
            ASSERT_FALSE(sets.empty()) << id << " level " << level;
            for (std::size_t i = 0; i < sets.size(); ++i) {
                // Zero means the effect takes no tiles from the list, so there is nothing to
                // compare. Otherwise the list must be long enough: an effect that needs 2 tiles
                // fails with only one listed.
                const int needed = app::RecipeEffectTilesNeeded(sets[i].Effect());
                if (needed == 0) continue;
                // Whether a reader takes tile i of the shared list or the first of
                // its group, it must find the same tile.
                ASSERT_TRUE(app::TileForSet(sets, i).has_value()) << id;
                EXPECT_EQ(*app::TileForSet(sets, i), sets[i].TileTypes().front()) << id;
                EXPECT_GE(sets[i].TileTypes().size(), static_cast<std::size_t>(needed)) << id;
            }
        }
    }
    for (int id : app::Database::DEFAULT_RECIPE_IDS)
        EXPECT_NE(recipes.Find(id), nullptr) << id;
}

TEST_F(ShippedManifestsTest, TrucksHaveTheirRecipesAndTheCampaignTruck) {
    for (int id : app::Database::DEFAULT_TRUCK_IDS)
        EXPECT_NE(trucks.Find(id), nullptr) << id;
    EXPECT_NE(trucks.Find(app::TruckData::kSinglePlayerTruckID), nullptr);
    int listed = 0;  // ids the collection screen shows
    for (const auto& [id, truck] : trucks.Dictionary()) {
        // Keeps each truck's default recipe within the range whose cost and effect sets are
        // checked above, which a mere lookup would not show.
        EXPECT_LE(truck.DefaultRecipeID(), 20) << id;
        EXPECT_NE(recipes.Find(truck.DefaultRecipeID()), nullptr) << id;
        // Trucks with higher ids still get the recipe checks but do not count towards the six.
        if (id <= 100) ++listed;
    }
    EXPECT_GE(listed, 6);
}

TEST_F(ShippedManifestsTest, KingdomsCitiesAndTheirLadders) {
    // Together with the lookups below, this fixes the ids exactly: with the size equal to the
    // count and each id from 0 up found, there can be neither a gap nor an extra kingdom.
    ASSERT_EQ(static_cast<int>(kingdoms.size()), app::RemoteSettingsData::kNumWorldsEnabled);
    std::set<std::string> names;
    for (int id = 0; id < app::RemoteSettingsData::kNumWorldsEnabled; ++id) {
        const app::WorldData* kingdom = kingdoms.Find(id);
        ASSERT_NE(kingdom, nullptr) << id;
        names.insert(kingdom->UntranslatedName());
        // Six milestones; the next kingdom unlocks at the tier that grants it.
        ASSERT_EQ(kingdom->RewardTiers().size(), 6u) << id;
        // The first kingdom takes its second tier (index 1), the later ones their third (index 2).
        // The size check above is an ASSERT, so both indexes are in range here.
        EXPECT_EQ(kingdom->starsNeededToProgress, kingdom->RewardTiers()[id == 0 ? 1 : 2]) << id;
        EXPECT_FALSE(kingdom->SeasoningTypeAndCostList().empty()) << id;
        EXPECT_FALSE(kingdom->RewardsTruckIDs().empty()) << id;
    }
    // The set drops repeats, so two kingdoms with the same name would leave fewer than seven.
    EXPECT_EQ(names.size(), 7u);
    EXPECT_GE(kingdoms.Find(0)->RewardsTruckIDs().size(), 2u);  // the first matches grant two

    ASSERT_EQ(static_cast<int>(cities.size()), app::RemoteSettingsData::kNumCitiesEnabled);
    for (int id = 0; id < app::RemoteSettingsData::kNumCitiesEnabled; ++id) {
        const app::SinglePlayerCityData* city = cities.Find(id);
        ASSERT_NE(city, nullptr) << id;
        EXPECT_EQ(city->FollowerValues().size(), 16u) << id;
        EXPECT_EQ(city->BgSpriteList().size(), 16u) << id;
        EXPECT_GE(city->CityRecipes().size(), 2u) << id;
        // Rewards and tiers are parallel lists, one reward for each tier.
        EXPECT_EQ(city->Rewards().size(), city->RewardTiers().size()) << id;
        // Milestones count cleared levels: each must be reachable, in order.
        int previous = 0;
        // Starting from 0, each tier must be strictly above the one before and at most the number
        // of levels. With 16 levels, 4, 8, 16 passes, while 4, 4 or a final 17 fails.
        for (const int tier : city->RewardTiers()) {
            EXPECT_GT(tier, previous) << id;
            EXPECT_LE(tier, static_cast<int>(city->FollowerValues().size())) << id;
            previous = tier;
        }
    }
    EXPECT_EQ(cities.Find(0)->DiamondsToUnlockCity(), 0);
}

TEST_F(ShippedManifestsTest, QuestsMatchTheirDrawGroups) {
    using S = app::QuestSizeType;
    // The three lists hold eleven ids each and together use every id from 0 to 32 once. They are
    // written out by hand, so a quest that changes size must move here too.
    const std::pair<S, std::vector<int>> groups[] = {
        {S::Small, {0, 1, 2, 3, 4, 15, 17, 19, 21, 23, 25}},
        {S::Medium, {5, 6, 7, 8, 9, 16, 18, 20, 22, 24, 26}},
        {S::Large, {10, 11, 12, 13, 14, 27, 28, 29, 30, 31, 32}},
    };
    for (const auto& [size, ids] : groups) {
        for (int id : ids) {
            const app::QuestData* quest = quests.Find(id);
            ASSERT_NE(quest, nullptr) << id;
            EXPECT_EQ(quest->SizeType(), size) << id;
            EXPECT_GT(quest->QuestBaseReward(), 0) << id;
        }
    }
    for (const auto& [id, quest] : quests.Dictionary()) {
        // Only quests that match tiles have to name one; the other objectives are not checked for
        // it.
        if (quest.ObjectiveType() == app::QuestObjectiveType::MatchTiles) {
            EXPECT_NE(quest.QuestCollectionTile(), app::TileType::TileBlank) << id;
        }
    }
}

TEST_F(ShippedManifestsTest, CollectiblesAndOpponents) {
    EXPECT_EQ(outfits.size(), 39u);  // one per costume package
    // rfind with position 0 tries only the start of the path, so the result is 0 exactly when the
    // path begins with this prefix.
    for (const auto& [id, outfit] : outfits.Dictionary())
        EXPECT_EQ(outfit.AssetBundlePath.rfind("avatar/costumes/", 0), 0u) << id;
    for (int id : app::Database::RARE_OUTFIT_IDS)
        EXPECT_NE(outfits.Find(id), nullptr) << id;
    for (int id : app::Database::DEFAULT_EMOJI_IDS)
        EXPECT_NE(foodmojis.Find(id), nullptr) << id;
    for (int id = 0; id <= 14; ++id)
        EXPECT_NE(foodmojis.Find(id), nullptr) << id;
    EXPECT_GE(bots.size(), 49u);
}

// Every text the records show has a translation in each display language
// (a gap would log and show as "[key]"). Bot names are shown as written.
TEST_F(ShippedManifestsTest, EveryRecordTextIsTranslatedInEachLanguage) {
    eng::AssetStore store(manifestsAssetsRoot(), manifestsAssetsRoot() / "Resources");
    for (const char* language : {"English", "Dutch", "French", "German", "Russian", "Spanish"}) {
        // Clears the previous language first, so its texts cannot fill a gap in the next one.
        app::I18n::resetForTests();
        app::I18n::LoadLanguage(language, &store);
        // Opened after the language is loaded, so the lines it holds come from the getters below
        // and not from reading the tables.
        eng::LogCapture log;
        std::vector<std::string> shown;
        // Gathering the texts is itself part of the test: a getter without a translation logs at
        // this point. The level-independent texts are gathered three times, which costs only
        // repeats.
        for (const auto& [id, r] : recipes.Dictionary())
            for (int level = 1; level <= 3; ++level)
                shown.insert(shown.end(), {r.Name(), r.GetName(level), r.GetDescription(level),
                                           r.UnlockDescription()});
        for (const auto& [id, t] : trucks.Dictionary())
            shown.insert(shown.end(), {t.Name(), t.Description(), t.UnlockDescription()});
        for (const auto& [id, o] : outfits.Dictionary())
            shown.insert(shown.end(), {o.Name(), o.Description(), o.UnlockDescription()});
        for (const auto& [id, e] : foodmojis.Dictionary())
            shown.insert(shown.end(), {e.Name(), e.Description(), e.UnlockDescription()});
        for (const auto& [id, k] : kingdoms.Dictionary())
            shown.insert(shown.end(), {k.Name(), k.Description()});
        for (const auto& [id, c] : cities.Dictionary())
            shown.insert(shown.end(), {c.Name(), c.Description()});
        for (const auto& [id, q] : quests.Dictionary())
            shown.push_back(q.Name());
        for (const auto& line : log.lines())
            ADD_FAILURE() << language << ": " << line.text;
        // The empty check comes first because front() needs at least one character.
        for (const std::string& text : shown)
            EXPECT_FALSE(text.empty() || text.front() == '<') << language << ": " << text;
    }
    // The string table is class-wide, so without this the last language would leak into later
    // tests. The checks above do not end the test early, so this line is reached after a failure
    // too.
    app::I18n::resetForTests();
}

}  // namespace
