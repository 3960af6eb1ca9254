/*
 * Draws a known two-colour picture, saves it as a PNG and loads it back to compare size and
 * pixels. A second test sends the save to a path that cannot be created and expects false plus a
 * log line naming that path.
 */
#include "engine/backend/sdl_screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "support/temp_dir.h"

#include <filesystem>

#include "engine/backend/sdl_test_surface.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

TEST(SdlScreenshotTest, SavesWhatWasDrawnAsPng) {
    sdl_test::Surface surface(40, 80);
    SDL_SetRenderDrawColor(surface.renderer(), 10, 20, 30, 255);
    SDL_RenderClear(surface.renderer());
    // Covers only the top-left quarter, so a picture saved mirrored or upside down fails the
    // checks at (5, 5) and (35, 75).
    SDL_Rect r{0, 0, 20, 40};
    SDL_SetRenderDrawColor(surface.renderer(), 200, 100, 50, 255);
    SDL_RenderFillRect(surface.renderer(), &r);

    test::TempDir tmp;
    // Neither directory is made here, so the save has to create them.
    auto file = tmp.path() / "shot_test" / "sub" / "shot.png";
    ASSERT_TRUE(eng::saveScreenshot(surface.renderer(), file.string()));

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader picks a pixel format to suit the file; converting gives the four bytes in r, g,
    // b, a order that the lookup below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 40);
    EXPECT_EQ(rgba->h, 80);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return sdl_test::Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(5, 5), (sdl_test::Pixel{200, 100, 50, 255}));
    EXPECT_EQ(at(35, 75), (sdl_test::Pixel{10, 20, 30, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    // The logical size in force before the shot is back afterwards.
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(surface.renderer(), &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 80);
}

TEST(SdlScreenshotTest, UnwritablePathIsLogged) {
    sdl_test::Surface surface(4, 4);
    eng::LogCapture log;
    // The kernel's /proc tree refuses new directories even to root, so this fails whatever rights
    // the test runs with.
    EXPECT_FALSE(eng::saveScreenshot(surface.renderer(), "/proc/qg-no/shot.png"));
    EXPECT_TRUE(log.containsPart("Screenshot /proc/qg-no/shot.png failed: "));
}

}  // namespace
