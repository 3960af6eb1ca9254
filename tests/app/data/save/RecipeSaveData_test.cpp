/*
 * Drives a recipe record through its setters and watches what they set off: the level and unlock
 * events, attribution events and sound clips. The fixture gathers attribution and clips over a
 * whole test, so a check on one call has to note the count or empty the list just before it. The
 * last test takes a record through JSON and back.
 */
#include "app/data/save/RecipeSaveData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/save/CollectionFixture.h"

namespace {

class RecipeSaveDataTest : public test::CollectionFixture {};

// Levels outside the range are pulled to its ends: -5 and 0 give tier 1, and 9 gives the tier of
// level 3.
TEST_F(RecipeSaveDataTest, TierFollowsTheLevelWithinTheMaximum) {
    // Forced settings: three levels, one per tier.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {9, 3}};
    for (auto [level, tier] : cases)
        EXPECT_EQ(app::RecipeSaveData::CalculateTier(level), tier) << "level " << level;
}

TEST_F(RecipeSaveDataTest, LevelChangesWithinRangeOnly) {
    struct Case {
        int from, to;
        int expected;
        std::vector<std::string> attribution;
    };
    const Case cases[] = {
        {1, 2, 2, {"af_collection_upgrade_recipe"}},
        {2, 3, 3, {"af_collection_max_recipe"}},
        {3, 3, 3, {"af_collection_max_recipe"}},  // the same level again repeats it all
        {2, 4, 2, {}},
        {2, 0, 2, {}},
    };
    for (const Case& c : cases) {
        app::RecipeSaveData recipe(1);
        recipe.setLevel(c.from);
        // Setting the start level can report too, so only events past this count belong to the
        // move under test.
        const std::size_t before = attribution.events().size();
        clips.clear();
        std::vector<int> levels;
        // The event is static and the lambda refers to a local of this loop pass, so the handler
        // is dropped before the pass ends. Both arguments go into one number: recipe 1 reaching
        // level 2 gives 12.
        auto handler = app::RecipeSaveData::OnLevelUpdated.subscribe(
            [&](int id, int level) { levels.push_back(id * 10 + level); });
        recipe.setLevel(c.to);
        handler.reset();
        EXPECT_EQ(recipe.Level(), c.expected) << c.from << " -> " << c.to;
        const std::vector<std::string> names = attributionNames();
        const std::vector<std::string> sent(names.begin() + static_cast<long>(before), names.end());
        EXPECT_EQ(sent, c.attribution) << c.from << " -> " << c.to;
        // A refused level sends no attribution, so an empty list here also means no level event
        // and no clip.
        const bool changed = !c.attribution.empty();
        EXPECT_EQ(levels, changed ? std::vector<int>{10 + c.to} : std::vector<int>{});
        EXPECT_EQ(clips, changed ? std::vector<std::string>{"sfxUIRecipeUpgrade[0]"}
                                 : std::vector<std::string>{});
    }
}

TEST_F(RecipeSaveDataTest, UpgradeReportsNameAndLevel) {
    app::RecipeSaveData recipe(4);
    recipe.setLevel(2);
    auto events = attribution.events("af_collection_upgrade_recipe");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value("af_recipe_name"), "Recipe 4");
    EXPECT_EQ(events[0].value("af_recipe_level"), "2");
}

TEST_F(RecipeSaveDataTest, OnlyAFirstUnlockIsReportedButEveryOneRaises) {
    int raised = 0;
    app::RecipeSaveData::OnUnlockedUpdated.add([&](int, bool) { ++raised; });
    app::RecipeSaveData& recipe = inventory().GetRecipeData(2);
    recipe.setUnlocked(true);
    recipe.setUnlocked(true);
    EXPECT_EQ(attribution.events("af_collection_unlock_recipe").size(), 1u);
    EXPECT_TRUE(recipe.NewlyUnlocked());
    EXPECT_EQ(raised, 2);
}

TEST_F(RecipeSaveDataTest, JsonCarriesTheLevel) {
    const std::string text =
        R"({"id":4,"unlocked":true,"newlyUnlocked":false,"owned":true,"level":3})";
    auto recipe = eng::fromJson<app::RecipeSaveData>(text);
    ASSERT_TRUE(recipe) << recipe.error;
    EXPECT_EQ(recipe.value->Level(), 3);
    EXPECT_EQ(recipe.value->Tier(), 3);
    // Writing the record must give the same text again, which pins field names, their order and
    // the absence of further fields.
    EXPECT_EQ(eng::toJson(*recipe.value), text);
}

}  // namespace
