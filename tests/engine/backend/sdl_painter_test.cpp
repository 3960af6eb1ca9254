#include "engine/backend/sdl_painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "support/temp_dir.h"

#include <filesystem>

#include "engine/backend/sdl_test_surface.h"
#include "engine/log.h"

namespace {

using sdl_test::Pixel;
namespace fs = std::filesystem;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

eng::DrawCommand box(eng::DrawCommand::Kind kind, eng::Rect r, eng::Color c) {
    eng::DrawCommand cmd;
    cmd.kind = kind;
    cmd.corners[0] = {r.x, r.y};
    cmd.corners[1] = {r.x, r.yMax()};
    cmd.corners[2] = {r.xMax(), r.yMax()};
    cmd.corners[3] = {r.xMax(), r.y};
    cmd.color = c;
    return cmd;
}

// A 100x200 logical screen painted 1:1 into memory.
class SdlPainterTest : public ::testing::Test {
protected:
    void SetUp() override { list.screenSize = {100, 200}; }
    void paint(const char* font = kFont) {
        eng::SdlPainter painter(surface.renderer(), font);
        painter.paint(list);
    }
    sdl_test::Surface surface{100, 200};
    eng::DrawList list;
};

TEST_F(SdlPainterTest, YUpIsFlippedToTheTopLeftOrigin) {
    list.commands.push_back(box(eng::DrawCommand::Kind::Rect, {0, 0, 50, 100}, {1, 0, 0, 1}));
    paint();
    EXPECT_EQ(surface.at(10, 190), (Pixel{255, 0, 0, 255}));  // lower-left in the game
    EXPECT_EQ(surface.at(10, 10), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(surface.at(90, 190), (Pixel{0, 0, 0, 255}));
}

TEST_F(SdlPainterTest, MissingImageBecomesAColouredPlaceholder) {
    eng::LogCapture log;
    auto cmd = box(eng::DrawCommand::Kind::Sprite, {0, 0, 100, 200}, {0, 0, 1, 1});
    cmd.texture = "/no/such/image.png";
    cmd.text = "Hero";
    list.commands.push_back(cmd);
    paint();
    EXPECT_EQ(surface.at(50, 150), (Pixel{0, 0, 255, 255}));
    EXPECT_FALSE(log.containsPart("failed to load"));  // missing is normal, not a load error
}

TEST_F(SdlPainterTest, ImagesKeepTheirOrientationAndFillFromTheLeft) {
    // Quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
    test::TempDir tmp;
    auto file = tmp.path() / "painter.png";
    constexpr int kSide = 64;
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            bool top = y < kSide / 2, left = x < kSide / 2;
            Uint8* p = static_cast<Uint8*>(img->pixels) + y * img->pitch + x * 4;
            p[0] = (top && left) || (!top && !left) ? 255 : 0;
            p[1] = !left ? 255 : 0;
            p[2] = !top ? 255 : 0;
            p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(img, file.string().c_str()), 0);
    SDL_FreeSurface(img);

    auto cmd = box(eng::DrawCommand::Kind::Sprite, {0, 0, 100, 200}, eng::Color::white());
    cmd.texture = file.string();
    cmd.fillAmount = 0.5f;
    list.commands.push_back(cmd);
    paint();
    // Sampled well inside the quarters: the software renderer's mapping is not exact.
    EXPECT_EQ(surface.at(10, 20), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(surface.at(10, 180), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(surface.at(80, 20), (Pixel{0, 0, 0, 255}));  // beyond the fill
    fs::remove(file);
}

TEST_F(SdlPainterTest, TextIsDrawnInItsRect) {
    if (!fs::exists(kFont)) GTEST_SKIP() << "no DejaVu font here";
    auto cmd = box(eng::DrawCommand::Kind::Text, {0, 100, 100, 100}, {0, 1, 0, 1});
    cmd.text = "WWWW";
    cmd.fontSize = 40;
    cmd.alignment = 1;
    list.commands.push_back(cmd);
    paint();
    int green = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            if (surface.at(x, y).g > 128) (y < 100 ? green : outside)++;
    EXPECT_GT(green, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlPainterTest, MissingFontWarnsAndSkipsText) {
    eng::LogCapture log;
    auto cmd = box(eng::DrawCommand::Kind::Text, {0, 0, 100, 200}, eng::Color::white());
    cmd.text = "hello";
    cmd.fontSize = 30;
    list.commands.push_back(cmd);
    paint("/no/font.ttf");
    EXPECT_TRUE(log.contains("Font /no/font.ttf not found; text is not drawn"));
    EXPECT_EQ(surface.at(50, 100), (Pixel{0, 0, 0, 255}));
}

}  // namespace
