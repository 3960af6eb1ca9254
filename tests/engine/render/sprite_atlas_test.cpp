/*
 * Resolves names such as ui/coin to an area of a sheet and checks the quads that UI images make
 * from them. The fixture writes a sheet with its description to a temporary directory and
 * registers the store and the atlas as services of the world, through which images reach them.
 * Lookups are cached, both found and missing. A sliced sprite becomes nine quads, listed row by
 * row from the bottom left, and the tests index the commands by that order.
 */
#include "engine/render/sprite_atlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/render/nine_slice.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_renderer.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Kind = eng::DrawCommand::Kind;

// A 200x100 sheet "ui" with a sliced "panel" and a plain "coin".
class SpriteAtlasTest : public uitest::UiFixture {
protected:
    // The atlas member is already constructed when this runs, so it has to read the sheet at
    // lookup time and not in its constructor.
    void SetUp() override {
        fs::path sheet = tmp.path() / "AssetBundles/art/ui";
        fs::create_directories(sheet);
        // No test looks at the pixels; the size matters, because areas are divided by it to get
        // texture coordinates.
        SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(img, (sheet / "ui.png").string().c_str()), 0);
        SDL_FreeSurface(img);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test looks up a sprite.
        std::ofstream(sheet / "sprites.json") << R"({"sprites": [
            {"name": "panel", "image": "ui.png", "area": [0, 0, 40, 40], "border": [10, 10, 10, 10]},
            {"name": "coin", "image": "ui.png", "area": [100, 50, 50, 50]}]})";
        world.setService(&store);
        world.setService(&atlas);
    }
    // Order matters for these three members: the store is built from the directory's path and the
    // atlas from the store, and they are destroyed in reverse.
    test::TempDir tmp;
    eng::AssetStore store{tmp.path(), tmp.path() / "Resources"};
    eng::SpriteAtlas atlas{store};
};

TEST(SpriteAtlasNames, OnlySheetSlashNameIsAReference) {
    // A reference has one slash, text on both sides of it and no file extension. The other forms
    // are left to be handled as file paths or plain names.
    struct Case {
        const char* sprite;
        bool reference;
    } cases[] = {{"ui/button", true},      {"food/tile_dairy", true},
                 {"ui/button.png", false}, {"/abs/file.png", false},
                 {"a/b/c", false},         {"button", false},
                 {"ui/", false},           {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(eng::SpriteAtlas::isReference(c.sprite), c.reference) << c.sprite;
}

TEST_F(SpriteAtlasTest, AreaBecomesUvAndIsResolvedOnce) {
    const eng::SpriteRef* coin = atlas.find("ui/coin");
    ASSERT_NE(coin, nullptr);
    // The area divided by the sheet size: 100/200, 50/100, 50/200 and 50/100.
    EXPECT_EQ(coin->uv, (eng::Rect{0.5f, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(coin->size, (eng::Vec2{50, 50}));
    EXPECT_FALSE(coin->sliced());
    EXPECT_TRUE(coin->texture.ends_with("ui.png"));
    // The same pointer comes back, so the second lookup returns the stored entry and does not
    // build a new one.
    EXPECT_EQ(atlas.find("ui/coin"), coin);
    EXPECT_TRUE(atlas.find("ui/panel")->sliced());
}

TEST_F(SpriteAtlasTest, MissingSpriteLogsOnceAndDrawsAPlainBox) {
    eng::LogCapture log;
    auto* img = image("Gone", canvas, {0, 0, 100, 100});
    img->setSprite("ui/nothing");
    // Each build asks for the sprite again. The failed lookup must be remembered, or the message
    // would be logged once a frame.
    for (int i = 0; i < 3; ++i)
        eng::buildDrawList(world);
    EXPECT_EQ(log.count("Sprite ui/nothing not found; drawing a plain box"), 1);
    ASSERT_EQ(world.drawList().commands.size(), 1u);
    EXPECT_EQ(world.drawList().commands[0].kind, Kind::Rect);
    EXPECT_EQ(world.drawList().commands[0].text, "");
}

TEST_F(SpriteAtlasTest, ImagesDrawTheirSheetArea) {
    image("Coin", canvas, {0, 0, 50, 50})->setSprite("ui/coin");
    image("Old", canvas, {0, 0, 50, 50})->setSprite("ui/button.png");  // a file path, as before
    eng::buildDrawList(world);
    const auto& cmds = world.drawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, Kind::Sprite);
    EXPECT_EQ(cmds[0].uv, (eng::Rect{0.5f, 0.5f, 0.25f, 0.5f}));
    // A file path bypasses the atlas: the texture name is passed on as it is and the whole image
    // is used.
    EXPECT_EQ(cmds[1].texture, "ui/button.png");
    EXPECT_EQ(cmds[1].uv, (eng::Rect{0, 0, 1, 1}));
}

TEST_F(SpriteAtlasTest, SlicedImageIsNineQuadsWithFixedCorners) {
    image("Panel", canvas, {0, 0, 100, 60})->setSprite("ui/panel");
    eng::buildDrawList(world);
    const auto& cmds = world.drawList().commands;
    ASSERT_EQ(cmds.size(), 9u);
    // Row by row from the bottom-left: x cuts 0,10,90,100; y cuts 0,10,50,60.
    const float xs[] = {0, 10, 90, 100}, ys[] = {0, 10, 50, 60};
    // The sheet is 200x100; the panel's 40x40 area has 10 px borders.
    const float us[] = {0, 0.05f, 0.15f, 0.2f}, vs[] = {0, 0.1f, 0.3f, 0.4f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // For example, the centre quad is command 1 * 3 + 1 = 4. It covers x 10 to 90 and u
            // 0.05 to 0.15, so 20 px of the sheet stretch over 80 px, while the corner quads keep
            // 10 px for 10 px.
            const eng::DrawCommand& c = cmds[static_cast<size_t>(row * 3 + col)];
            SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
            EXPECT_EQ(c.kind, Kind::Sprite);
            // Corner 0 is the bottom left and corner 2 the top right. Neighbouring quads use the
            // same cut, so no gap opens between them.
            EXPECT_NEAR(c.corners[0].x, xs[col], 1e-4);
            EXPECT_NEAR(c.corners[0].y, ys[row], 1e-4);
            EXPECT_NEAR(c.corners[2].x, xs[col + 1], 1e-4);
            EXPECT_NEAR(c.corners[2].y, ys[row + 1], 1e-4);
            EXPECT_NEAR(c.uv.x, us[col], 1e-5);
            EXPECT_NEAR(c.uv.y, vs[row], 1e-5);
            EXPECT_NEAR(c.uv.xMax(), us[col + 1], 1e-5);
            EXPECT_NEAR(c.uv.yMax(), vs[row + 1], 1e-5);
        }
}

TEST_F(SpriteAtlasTest, BordersShrinkInABoxSmallerThanThem) {
    image("Tiny", canvas, {0, 0, 10, 60})->setSprite("ui/panel");
    eng::buildDrawList(world);
    const auto& cmds = world.drawList().commands;
    // Quads without width stay in the list, so the index of a given row and column does not
    // change.
    ASSERT_EQ(cmds.size(), 9u);
    // Two 10 px borders need 20 px but the box has 10, so each is scaled by 10/20 to 5.
    EXPECT_NEAR(cmds[0].corners[2].x, 5, 1e-4);  // left border squeezed to half the width
    EXPECT_NEAR(cmds[1].corners[2].x - cmds[1].corners[0].x, 0, 1e-4);  // no middle column
}

TEST_F(SpriteAtlasTest, FilledSlicedBarKeepsItsEnds) {
    auto* bar = image("Bar", canvas, {0, 0, 200, 40});
    bar->setSprite("ui/panel");
    bar->setType(eng::Image::Type::Filled);
    // The bar is sliced inside the filled width of 200 * 0.5 = 100. Cutting a full-width bar at
    // 100 would lose the right border, which would lie at 190 to 200.
    bar->setFillAmount(0.5f);
    eng::buildDrawList(world);
    const auto& cmds = world.drawList().commands;
    ASSERT_EQ(cmds.size(), 9u);
    // Command 2 is the right column of the bottom row; corners 0 and 3 are its left and right
    // ends.
    EXPECT_NEAR(cmds[2].corners[3].x, 100, 1e-4);
    EXPECT_NEAR(cmds[2].corners[3].x - cmds[2].corners[0].x, 10, 1e-4);
}

}  // namespace
