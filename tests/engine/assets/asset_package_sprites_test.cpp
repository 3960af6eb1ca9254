/*
 * Loads sprites from two fixture packages and compares sizes, areas and pivots. A sprite comes
 * either straight from an image file or from a declaration in sprites.json, and a declared one can
 * exist without an image. Declarations are checked while the package is being built, so their
 * warnings appear before any sprite is asked for.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_fixtures.h"
#include "engine/assets/asset_package.h"
#include "engine/log.h"

namespace {

class PackageSprites : public ::testing::Test {
protected:
    std::shared_ptr<eng::AssetPackage> pkg =
        std::make_shared<eng::AssetPackage>("screens/title", assets_test::titleRoot());
};

TEST_F(PackageSprites, PngSpriteTakesItsSizeFromTheImage) {
    auto s = pkg->loadSprite("btn");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "btn");
    EXPECT_EQ(s->path, assets_test::titleRoot() + "/ui/btn.png");
    EXPECT_EQ(s->width, 6);
    EXPECT_EQ(s->height, 3);
    // With no declaration the pivot is the centre and the area is the whole 6 by 3 image.
    EXPECT_EQ(s->pivot, eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->area, eng::Rect(0, 0, 6, 3));
}

TEST_F(PackageSprites, DeclaredSpriteNeedsNoImage) {
    auto s = pkg->loadSprite("COIN");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "coin");
    EXPECT_TRUE(s->path.empty());
    EXPECT_EQ(s->width, 32);
    EXPECT_EQ(s->height, 48);
    EXPECT_EQ(s->pivot, eng::Vec2(0.5f, 0));
}

TEST_F(PackageSprites, SheetListsItsSpritesInOrder) {
    auto sheet = pkg->loadSpriteSheet("icons");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0].name, "icon_a");
    EXPECT_EQ(sheet[0].area, eng::Rect(0, 0, 4, 4));
    EXPECT_EQ(sheet[0].border, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(sheet[1].name, "icon_b");
    EXPECT_EQ(sheet[1].area, eng::Rect(4, 0, 4, 4));
    // The size is that of the sprite's own area: icon_b starts at x = 4 and is 4 wide, in a sheet
    // image 8 wide.
    EXPECT_EQ(sheet[1].width, 4);
    EXPECT_EQ(sheet[1].path, assets_test::titleRoot() + "/ui/icons.png");
    // An image without declarations is a sheet of one.
    auto single = pkg->loadSpriteSheet("ui/btn");
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].width, 6);
}

TEST(PackageSpritesOdd, BadDeclarationsWarnAndAreSkippedOrEmpty) {
    std::string root = assets_test::streamingRoot() + "/AssetBundles/odd";
    // Has to start before the package is built, since the constructor logs the warnings.
    eng::LogCapture log;
    auto pkg = std::make_shared<eng::AssetPackage>("odd", root);
    EXPECT_TRUE(log.contains("Sprite 'lost' names a missing image 'nothing.png' in " + root +
                             "/sprites.json"));
    EXPECT_TRUE(log.contains(
        "Refused sprite image path '../screens/title/ui/btn.png': it must stay inside its folder"));
    EXPECT_TRUE(log.contains("Sprite without a name in " + root + "/sprites.json"));
    auto sneaky = pkg->loadSprite("sneaky");
    ASSERT_TRUE(sneaky);
    EXPECT_TRUE(sneaky->path.empty());  // declared, but its image was refused
}

}  // namespace
