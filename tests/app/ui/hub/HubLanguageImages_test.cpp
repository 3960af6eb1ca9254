/*
 * Checks how a language name becomes the name of an image package, and how an image is then looked
 * up in that package through an asset store. The lookup runs once against the assets in the source
 * tree and once against an empty directory, where it must give nothing and log the reason. The
 * class keeps static state, so it is reset around each store.
 */
#include "app/ui/hub/HubLanguageImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/source_dir.h"
#include "support/temp_dir.h"

namespace {

using app::HubLanguageImages;

TEST(HubLanguageImages, EachLanguageHasItsPackageAndTheRestReadEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"Dutch", "image_dutch"},     {"French", "image_french"},   {"German", "image_german"},
        {"Russian", "image_russian"}, {"Spanish", "image_spanish"}, {"English", "image_english"},
        {"Italian", "image_english"}, {"", "image_english"}};
    for (const auto& [language, package] : cases)
        EXPECT_EQ(HubLanguageImages::PackageName(language), package) << language;
}

TEST(HubLanguageImages, TheCampaignLogoShipsAndAMissingPackageGivesNone) {
    HubLanguageImages::resetForTests();
    const std::filesystem::path assets = std::filesystem::path(eng::SourceDir()) / "assets";
    // This is the real assets directory, so the test also fails when the logo file itself is
    // absent.
    eng::AssetStore shipped{assets, assets / "Resources"};
    const auto logo =
        HubLanguageImages::GetSpriteFromImageLanguageAssetBundle(shipped, "logo_lunchbreak.png");
    ASSERT_TRUE(logo);
    EXPECT_TRUE(std::filesystem::exists(*logo));

    HubLanguageImages::resetForTests();
    test::TempDir empty;
    eng::AssetStore none{empty.path(), empty.path() / "Resources"};
    // Capturing has to begin before the lookup, or its message would be missed.
    eng::LogCapture log;
    EXPECT_FALSE(
        HubLanguageImages::GetSpriteFromImageLanguageAssetBundle(none, "logo_lunchbreak.png"));
    EXPECT_TRUE(log.containsPart("Asset package not found"));
    HubLanguageImages::resetForTests();
}

}  // namespace
