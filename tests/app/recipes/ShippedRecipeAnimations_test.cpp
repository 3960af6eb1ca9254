// The firing animation every shipped recipe plays: its pictures in the art
// sheets (a missing one draws a plain box), hidden in
// the set-up pose it waits in between firings, and each tier's effect and
// bites at the times the recipe code follows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// QG_ASSETS takes precedence when it is set. Otherwise the folder is found from the path of this
// source file, three levels up.
fs::path recipeAnimationsAssets() {
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return fs::path(__FILE__).parent_path() / "../../../assets";
}

// A missing or broken file makes the parse throw, which fails the test instead of passing as empty
// data.
json readRecipeJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Names are built as folder/sprite, the same form as a region's path in a skeleton, so the two can
// be compared directly.
std::set<std::string> recipeKnownSprites() {
    std::set<std::string> known;
    for (const auto& sheet :
         fs::directory_iterator(recipeAnimationsAssets() / "AssetBundles/art")) {
        const json sprites = readRecipeJson(sheet.path() / "sprites.json");
        for (const json& s : sprites.at("sprites"))
            known.insert(sheet.path().filename().string() + "/" + s.at("name").get<std::string>());
    }
    return known;
}

TEST(ShippedRecipeAnimations, EveryRecipeDrawsItsOwnArtOnlyWhileFiring) {
    const std::set<std::string> known = recipeKnownSprites();
    int recipes = 0;
    for (const auto& folder :
         fs::directory_iterator(recipeAnimationsAssets() / "AssetBundles/recipes")) {
        const std::string name = folder.path().filename().string();
        const json tmpl = readRecipeJson(folder.path() / ("recipe_" + name + ".prefab.json"));
        ++recipes;
        // The skeleton is expected in the first component, and at() throws if the template is laid
        // out otherwise.
        const json& skeleton = tmpl.at("components").at(0).at("skeleton");
        for (const json& skin : skeleton.at("skins"))
            for (const auto& [slot, pictures] : skin.at("attachments").items())
                for (const auto& [picture, region] : pictures.items())
                    EXPECT_TRUE(known.count(region.at("path").get<std::string>()))
                        << name << ": " << region.at("path");
        // The colour is hex in the order RRGGBBAA, so the characters from position 6 on are the
        // alpha. A slot without a colour counts as ffffffff, fully visible, and fails.
        for (const json& slot : skeleton.at("slots"))
            EXPECT_EQ(slot.value("color", "ffffffff").substr(6), "00")
                << name << ": " << slot.at("name") << " shows between firings";
        for (int tier = 1; tier <= 3; ++tier) {
            const json* found = nullptr;
            for (const json& a : skeleton.at("animations"))
                if (a.at("name") == name + "_t" + std::to_string(tier)) found = &a;
            // The pointer is used right below, so a missing tier has to stop the test here.
            ASSERT_NE(found, nullptr) << name << " tier " << tier;
            EXPECT_TRUE(found->contains("slots")) << name << " tier " << tier << " shows nothing";
            int bites = 0;
            for (const json& e : found->at("events")) {
                const std::string event = e.at("name");
                if (event == name + "_effect") {
                    EXPECT_DOUBLE_EQ(e.at("time").get<double>(), 0.8);
                }
                if (event == name + "_bite") {
                    // Bites are expected at 1.4, 1.8, 2.2 and 2.6 s, as many as the tier has. They
                    // are counted as they are met, so the events must be stored in time order. The
                    // tolerance absorbs the rounding of 0.4 * bites.
                    EXPECT_NEAR(e.at("time").get<double>(), 1.4 + 0.4 * bites, 1e-9);
                    ++bites;
                }
            }
            EXPECT_EQ(bites, tier + 1) << name << " tier " << tier;
        }
    }
    // Without this count an empty or incomplete folder would pass, since the loop would have
    // nothing to check.
    EXPECT_EQ(recipes, 21);
}

}  // namespace
