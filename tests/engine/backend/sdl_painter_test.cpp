/*
 * Paints draw lists into a small surface in memory and reads single pixels back. One fixture
 * paints 1:1 with a fresh painter for each call. The other keeps its painter over several frames
 * on a half-size surface, because sprites and text are stretched at first and later drawn from
 * copies kept at screen size, and both ways must look alike. Draw commands measure y from the
 * bottom, pixels from the top, so expected positions are flipped. Images are written as PNG files
 * or added as pictures at run time.
 */
#include "engine/backend/sdl_painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl_test_surface.h"
#include "engine/log.h"

namespace {

using sdl_test::Pixel;
namespace fs = std::filesystem;

// The font may be missing on a machine; the two tests that count the pixels of drawn letters are
// skipped then.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Corners run from lower left to upper left, upper right and lower right, with y going up. Tests
// that move an edge by hand depend on this order.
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
        // A new painter for each call, so nothing kept from an earlier paint can affect the
        // result.
        eng::SdlPainter painter(surface.renderer(), font);
        painter.paint(list);
    }
    sdl_test::Surface surface{100, 200};
    eng::DrawList list;
};

// A PNG whose pixels come from `at(x, y)` (RGBA bytes).
std::string writePng(const fs::path& file, int w, int h, const std::function<Pixel(int, int)>& at) {
    // This format stores the bytes as R, G, B, A in memory on any machine, which lets the loop
    // write them one by one.
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pixel c = at(x, y);
            // Rows are stepped by the pitch, since a surface row may be longer than w * 4 bytes.
            Uint8* p = static_cast<Uint8*>(img->pixels) + y * img->pitch + x * 4;
            p[0] = static_cast<Uint8>(c.r);
            p[1] = static_cast<Uint8>(c.g);
            p[2] = static_cast<Uint8>(c.b);
            p[3] = static_cast<Uint8>(c.a);
        }
    // A non-fatal check, because the fatal kind can't be used in a function that returns a value.
    EXPECT_EQ(IMG_SavePNG(img, file.string().c_str()), 0);
    SDL_FreeSurface(img);
    return file.string();
}

// A screen twice the size of the surface it is painted into, so every
// sprite is scaled down, and a painter kept over several frames.
class ScaledPaintTest : public ::testing::Test {
protected:
    ScaledPaintTest() {
        // Asks SDL to fit 100x200 logical units into 50x100 pixels, so a box 64 units wide covers
        // 32 pixels.
        SDL_RenderSetLogicalSize(surface.renderer(), 100, 200);
        list.screenSize = {100, 200};
    }
    // Paints once and copies the surface row by row, so index i is the pixel at x = i % 50, y = i
    // / 50.
    std::vector<Pixel> frame() {
        painter.paint(list);
        std::vector<Pixel> out;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 50; ++x)
                out.push_back(surface.at(x, y));
        return out;
    }
    test::TempDir tmp;
    sdl_test::Surface surface{50, 100};
    // Declared after the surface whose renderer it uses, so it is destroyed first. It lives for
    // the whole test, which is what lets scaled copies build up from frame to frame.
    eng::SdlPainter painter{surface.renderer(), kFont};
    eng::DrawList list;
};

TEST_F(ScaledPaintTest, SpritesKeptAtScreenSizeLookAsTheyDidStretched) {
    auto file = writePng(tmp.path() / "gradient.png", 64, 64, [](int x, int y) {
        // Alpha climbs from 0 to 224 over the first 8 columns and is full after that, so the
        // comparison includes a soft edge as well as solid art.
        return Pixel{x * 4, y * 4, (x * y) % 256, x < 8 ? x * 32 : 255};
    });
    auto cmd = box(eng::DrawCommand::Kind::Sprite, {10, 20, 64, 120}, eng::Color::white());
    cmd.texture = file;
    list.commands.push_back(cmd);
    cmd.color = {1, 0.5f, 0.5f, 0.75f};  // tinted and see-through, over the first
    // Moves only the left edge, from 10 to 30. The second sprite is 44 units wide instead of 64
    // and needs a scaled copy of its own.
    cmd.corners[0].x = cmd.corners[1].x = 30;
    list.commands.push_back(cmd);
    auto stretched = frame();
    // The first frame is drawn stretched and keeps nothing. The second makes the copies, one for
    // each command although both use the same file, and the third is drawn with them in place.
    EXPECT_EQ(painter.scaledSprites().keptTextures(), 0u);
    frame();
    EXPECT_EQ(painter.scaledSprites().keptTextures(), 2u);
    auto kept = frame();
    ASSERT_EQ(kept.size(), stretched.size());
    int differ = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Pixel &a = kept[i], &b = stretched[i];
        int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        // Small rounding differences are allowed, up to 4 steps of 255 in each colour channel.
        EXPECT_LE(d, 4) << "pixel " << i % 50 << "," << i / 50;
        if (d) ++differ;
    }
    // The blitter's own blends round a little differently from one another.
    EXPECT_LT(differ, static_cast<int>(kept.size()) / 8);
}

TEST_F(ScaledPaintTest, UprightTextKeptAtScreenSizeLooksAsItDidStretched) {
    if (!fs::exists(kFont)) GTEST_SKIP() << "no DejaVu font here";
    auto cmd = box(eng::DrawCommand::Kind::Text, {0, 100, 100, 60}, {0.2f, 1, 0.4f, 1});
    cmd.text = "Wq";
    cmd.fontSize = 40;
    cmd.alignment = 1;
    cmd.outline = {0, 0, 0, 1};
    cmd.outlineWidth = 3;
    cmd.shadow = {0, 0, 0, 0.5f};
    list.commands.push_back(cmd);
    auto stretched = frame();
    frame();
    EXPECT_GE(painter.scaledSprites().keptTextures(), 3u);  // shadow, outline, glyphs
    auto kept = frame();
    // Counts clearly green pixels, because two frames without any letters would also match each
    // other.
    int green = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Pixel &a = kept[i], &b = stretched[i];
        EXPECT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 6)
            << "pixel " << i % 50 << "," << i / 50;
        if (a.g > 128) ++green;
    }
    EXPECT_GT(green, 20);
}

TEST_F(ScaledPaintTest, OnlyOpaqueArtWithAnOpaqueTintCoversWithoutBlending) {
    auto solid = writePng(tmp.path() / "solid.png", 32, 32, [](int, int) {
        return Pixel{0, 0, 200, 255};
    });
    auto glass = writePng(tmp.path() / "glass.png", 32, 32, [](int, int) {
        return Pixel{0, 0, 200, 128};
    });
    struct Case {
        const char* name;
        // Refers to one of the two strings above, which live until the end of the test.
        const std::string& image;
        float alpha;
        bool covers;
    };
    const Case cases[] = {
        {"opaque art", solid, 1, true},
        {"opaque art, half tint", solid, 0.5f, false},
        {"see-through art", glass, 1, false},
    };
    for (const Case& c : cases) {
        // The painter stays the same from case to case, so only the commands are emptied.
        list.commands.clear();
        list.commands.push_back(box(eng::DrawCommand::Kind::Rect, {0, 0, 100, 200}, {1, 0, 0, 1}));
        auto cmd = box(eng::DrawCommand::Kind::Sprite, {0, 0, 100, 200}, {1, 1, 1, c.alpha});
        cmd.texture = c.image;
        list.commands.push_back(cmd);
        for (int i = 0; i < 3; ++i) {  // stretched, then kept
            frame();
            // The middle of the 50x100 surface, covered by both the red rectangle and the sprite.
            Pixel p = surface.at(25, 50);
            if (c.covers) {
                // Full cover must leave no red behind, in the stretched frame as well as in the
                // kept ones.
                EXPECT_EQ(p, (Pixel{0, 0, 200, 255})) << c.name << " frame " << i;
            } else {
                // At about half cover, red 255 gives some 127 and blue 200 some 100. The bounds
                // lie below those values to leave room for rounding.
                EXPECT_GT(p.r, 90) << c.name << " frame " << i;
                EXPECT_GT(p.b, 70) << c.name << " frame " << i;
            }
        }
    }
}

TEST_F(SdlPainterTest, YUpIsFlippedToTheTopLeftOrigin) {
    // The box spans y 0 to 100 from the bottom, which is pixel rows 100 to 199. A painter that
    // forgot the flip would colour (10, 10) instead.
    list.commands.push_back(box(eng::DrawCommand::Kind::Rect, {0, 0, 50, 100}, {1, 0, 0, 1}));
    paint();
    EXPECT_EQ(surface.at(10, 190), (Pixel{255, 0, 0, 255}));  // lower-left in the game
    EXPECT_EQ(surface.at(10, 10), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(surface.at(90, 190), (Pixel{0, 0, 0, 255}));
}

TEST_F(SdlPainterTest, MissingImageBecomesAColouredPlaceholder) {
    eng::LogCapture log;
    // The command's own colour is what the placeholder is filled with, so blue is expected below.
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
            // The flags combine so that each quarter gets its own colour: red needs both or
            // neither of top and left, green the right half, blue the lower half. A flip or
            // mirroring swaps colours and is caught.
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
    // Only the left half of the box, pixels 0 to 49 across, is drawn; the rest keeps the
    // background.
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
    // In the upper half of the screen, so the letters belong in pixel rows 0 to 99.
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
    // Asks for a font that doesn't exist. The paint must still finish, with one warning logged and
    // the text's area left black.
    paint("/no/font.ttf");
    EXPECT_TRUE(log.contains("Font /no/font.ttf not found; text is not drawn"));
    EXPECT_EQ(surface.at(50, 100), (Pixel{0, 0, 0, 255}));
}

}  // namespace

namespace {

// Fills the picture with side * side pixels of 4 bytes each, so a side of 4 gives 64 bytes.
eng::PictureData solidPicture(int side, Pixel c) {
    eng::PictureData data;
    data.width = data.height = side;
    for (int i = 0; i < side * side; ++i)
        data.rgba.insert(data.rgba.end(),
                         {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                          static_cast<unsigned char>(c.b), static_cast<unsigned char>(c.a)});
    return data;
}

// A picture made at run time: drawn, drawn anew when replaced, freed when released.
TEST(SdlPainterPictures, UploadedReplacedAndFreed) {
    sdl_test::Surface surface{100, 200};
    eng::SdlPainter painter(surface.renderer(), kFont);
    eng::RuntimePictures pictures;
    eng::DrawList list;
    list.screenSize = {100, 200};
    // The list only points to the pictures, so they must exist for as long as the list is painted.
    list.pictures = &pictures;
    auto cmd = box(eng::DrawCommand::Kind::Sprite, {10, 10, 40, 40}, eng::Color::white());
    // A picture added as "me" is named with the "picture:" prefix in a draw command, which sets it
    // apart from a file path.
    cmd.texture = "picture:me";
    list.commands.push_back(cmd);

    // The handle keeps the picture alive, so it has to be held for as long as the picture is
    // drawn.
    eng::PictureHandle me = pictures.add("me", solidPicture(4, {250, 20, 20, 255}));
    painter.paint(list);
    // The box's centre is 30 from the bottom, which is pixel row 200 - 30 = 170.
    EXPECT_EQ(surface.at(30, 170), (Pixel{250, 20, 20, 255}));
    EXPECT_EQ(painter.uploadedPictures(), 1u);

    // Replaces the picture under the same name. The handle returned here is dropped at once, but
    // the new picture stays, as the first handle still holds the name.
    pictures.add("me", solidPicture(4, {20, 20, 250, 255}));
    painter.paint(list);
    EXPECT_EQ(surface.at(30, 170), (Pixel{20, 20, 250, 255}));
    // Still one, so the upload of the old picture was replaced and not kept beside the new one.
    EXPECT_EQ(painter.uploadedPictures(), 1u);

    // Letting go of the handle releases the picture. The painter's own copy is checked after the
    // next paint, which is when it notices.
    me.reset();
    list.commands.clear();
    painter.paint(list);
    EXPECT_EQ(painter.uploadedPictures(), 0u);
}

}  // namespace
