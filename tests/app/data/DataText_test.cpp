/*
 * Exercises the helpers that parse and split data text, and the path from a record's stored key to
 * the words a player sees. Records hold only keys; their getters look the key up in the string
 * table when called. The tests that need translations install a ScopedStringTable first and keep
 * it alive for the whole test, because the lookups go through shared state and not through the
 * record.
 */
#include "app/data/DataText.h"

#include <gtest/gtest.h>

#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/ScopedStringTable.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "engine/log.h"

namespace {

TEST(DataTextTest, WholeNumbersAcceptSignsAndBlanksOnly) {
    EXPECT_EQ(app::ParseWholeNumber(" 42 "), 42);
    EXPECT_EQ(app::ParseWholeNumber("-7"), -7);
    EXPECT_EQ(app::ParseWholeNumber("+3"), 3);
    // Trailing letters and fractions reject the whole text instead of giving the leading 4 or 1,
    // and 99999999999 is past the range of a 32-bit int. The streamed text tells which entry
    // failed.
    for (const char* bad : {"", " ", "4x", "1.5", "99999999999", "x"})
        EXPECT_EQ(app::ParseWholeNumber(bad), std::nullopt) << bad;
}

TEST(DataTextTest, SplitsKeepEmptyPiecesAndBracketsDropThem) {
    EXPECT_EQ(app::SplitKeepEmpty("a--b", '-'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(app::SplitKeepEmpty("", ':'), (std::vector<std::string>{""}));
    // The second of the two closing brackets encloses nothing, so no empty group appears between
    // A:x and B. Text after the last bracket still counts as a group.
    EXPECT_EQ(app::BracketGroups("[A:x]][B]tail"), (std::vector<std::string>{"A:x", "B", "tail"}));
    EXPECT_TRUE(app::BracketGroups("[][]").empty());
}

TEST(DataTextTest, RemoteSettingsHaveDefaultsWithoutADatabase) {
    // No database is created in this test, so the factor has to be the neutral 1, which leaves a
    // price unchanged when multiplied.
    EXPECT_FLOAT_EQ(app::CurrentRemoteSettings().RecipePriceFactor(), 1.0f);
}

TEST(DataTextTest, KeysShowInTheLoadedLanguageAndGapsInBrackets) {
    const test::ScopedStringTable strings{{"truck_pizza_name", "Pizza Truck"}};
    eng::LogCapture log;
    EXPECT_EQ(app::LocalisedText("truck_pizza_name"), "Pizza Truck");
    // A missing key is shown in brackets and also logged, so a gap is visible without stopping the
    // caller.
    EXPECT_EQ(app::LocalisedText("truck_gone_name"), "[truck_gone_name]");
    EXPECT_TRUE(log.contains("No translation exists for: `truck_gone_name`"));
}

// Every text getter of the records reads through the string table; the raw
// name stays available untranslated.
TEST(DataTextTest, RecordTextGettersTranslateOnEveryRead) {
    // One key per kind of text: a getter that reads the wrong kind of field yields a different
    // word and fails.
    const test::ScopedStringTable strings{{"n", "Name"}, {"d", "Description"}, {"u", "Unlock"}};
    app::RecipeData recipe;
    recipe.name = recipe.nameTier1 = recipe.nameTier2 = recipe.nameTier3 = "n";
    recipe.description1 = recipe.description2 = recipe.description3 = "d";
    recipe.unlockDescription = "u";
    app::TruckData truck;
    truck.name = "n";
    truck.description = "d";
    truck.unlockDescription = "u";
    app::OutfitData outfit;
    outfit.description = "d";
    outfit.unlockDescription = "u";
    app::FoodmojiData emote;
    emote.description = "d";
    emote.unlockDescription = "u";
    app::WorldData kingdom;
    kingdom.description = "d";
    app::SinglePlayerCityData city;
    city.description = "d";
    const std::pair<std::string, const char*> read[] = {
        {recipe.Name(), "Name"},
        {recipe.NameTier1(), "Name"},
        {recipe.NameTier2(), "Name"},
        {recipe.NameTier3(), "Name"},
        {recipe.Description1(), "Description"},
        {recipe.Description2(), "Description"},
        {recipe.Description3(), "Description"},
        {recipe.UnlockDescription(), "Unlock"},
        {truck.Name(), "Name"},
        {truck.Description(), "Description"},
        {truck.UnlockDescription(), "Unlock"},
        {outfit.Description(), "Description"},
        {outfit.UnlockDescription(), "Unlock"},
        {emote.Description(), "Description"},
        {emote.UnlockDescription(), "Unlock"},
        {kingdom.Description(), "Description"},
        {city.Description(), "Description"},
    };
    // Many rows expect the same word, so the index is what identifies the failing getter.
    for (std::size_t i = 0; i < std::size(read); ++i)
        EXPECT_EQ(read[i].first, read[i].second) << "getter " << i;
    EXPECT_EQ(truck.UntranslatedName(), "n");
    // The new table redefines the key while the truck keeps its stored "n"; a getter that cached
    // its first result would still say Name.
    app::I18n::AddTable("<t><string id=\"n\">Nom</string></t>", "french");
    EXPECT_EQ(truck.Name(), "Nom");  // follows a language change
}

}  // namespace
