/*
 * Plays frames of sprite draws into a cache of pre-scaled textures and checks when a copy is made,
 * reused, evicted or forgotten. A call to find both asks for a texture and counts as a draw, and
 * endFrame closes the frame, so what find returns depends on the frames played before it. A null
 * texture means there is no kept copy yet. The tests share a renderer and a small sheet from the
 * fixture, while the cache is made afresh in each test. The last two tests need no cache: they
 * check the pixel arithmetic of tinting and of the opacity scan on hand-written values.
 */
#include "engine/backend/sdl_scaled_sprites.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/backend/sdl_test_surface.h"

namespace {

// A 32x32 sheet: opaque on the left half, its top-right pixel see-through.
struct Sheet {
    Sheet() : surface(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32)) {
        // The whole sheet is filled opaque first, then one pixel is cleared; the other way round
        // the fill would cover the hole.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
        SDL_Rect corner{31, 0, 1, 1};
        // SDL_FillRect overwrites without blending, so an alpha of 0 really lands in the pixel.
        SDL_FillRect(surface, &corner, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    }
    ~Sheet() { SDL_FreeSurface(surface); }
    SDL_Surface* surface;
};

// A test's cache is a local, so it is destroyed before the fixture takes down the renderer that
// its textures belong to.
class ScaledSpritesTest : public ::testing::Test {
protected:
    sdl_test::Surface target{64, 64};
    Sheet sheet;
    const SDL_Rect whole{0, 0, 32, 32};
};

TEST_F(ScaledSpritesTest, ASizeDrawnInTwoFramesInARowIsKeptAtThatSize) {
    eng::SdlScaledSprites kept(target.renderer());
    EXPECT_EQ(kept.find(sheet.surface, whole, 16, 16, SDL_ScaleModeLinear).texture, nullptr);
    EXPECT_EQ(kept.find(sheet.surface, whole, 16, 16, SDL_ScaleModeLinear).texture, nullptr)
        << "twice in one frame is not yet worth keeping";
    kept.endFrame();
    // The endFrame above makes this the second frame in a row at 16x16, and the texture comes back
    // from this very call.
    SDL_Texture* tex = kept.find(sheet.surface, whole, 16, 16, SDL_ScaleModeLinear).texture;
    ASSERT_NE(tex, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    // Four bytes a pixel: 16 * 16 * 4 = 1024.
    EXPECT_EQ(kept.keptBytes(), 16u * 16u * 4u);
    kept.endFrame();
    // The same pointer shows that the kept texture is reused, not built again.
    EXPECT_EQ(kept.find(sheet.surface, whole, 16, 16, SDL_ScaleModeLinear).texture, tex);
}

TEST_F(ScaledSpritesTest, ASpriteChangingSizeEveryFrameIsNeverKept) {
    eng::SdlScaledSprites kept(target.renderer());
    // Twenty frames with sizes 10 to 29, so no size is seen in two frames.
    for (int size = 10; size < 30; ++size) {
        EXPECT_EQ(kept.find(sheet.surface, whole, size, size, SDL_ScaleModeLinear).texture,
                  nullptr);
        kept.endFrame();
    }
    EXPECT_EQ(kept.keptTextures(), 0u);
    EXPECT_EQ(kept.keptBytes(), 0u);
}

TEST_F(ScaledSpritesTest, PixelsStayWithinTheBudgetDroppingTheLeastRecentlyDrawn) {
    // Room for two 16x16 textures.
    eng::SdlScaledSprites kept(target.renderer(), 2 * 16 * 16 * 4);
    const SDL_Rect a{0, 0, 8, 8}, b{8, 0, 8, 8}, c{16, 0, 8, 8};
    // Plays one frame: draws the regions at 16x16 in the order given, then closes it. Each 8x8
    // region scales up to 1024 bytes, so two fill the 2048-byte budget.
    auto draw = [&](std::initializer_list<SDL_Rect> regions) {
        for (const SDL_Rect& r : regions)
            kept.find(sheet.surface, r, 16, 16, SDL_ScaleModeLinear);
        kept.endFrame();
    };
    // The first frame only makes a and b known; the second earns both a texture and fills the
    // budget.
    draw({a, b});
    draw({a, b});
    EXPECT_EQ(kept.keptTextures(), 2u);
    // c is new here and gets nothing yet, but a is refreshed while b is not, which makes b the
    // older of the two.
    draw({a, c});
    draw({a, c});  // c is kept; b, drawn longest ago, goes
    EXPECT_EQ(kept.keptTextures(), 2u);
    EXPECT_LE(kept.keptBytes(), 2u * 16u * 16u * 4u);
    EXPECT_NE(kept.find(sheet.surface, a, 16, 16, SDL_ScaleModeLinear).texture, nullptr);
    EXPECT_NE(kept.find(sheet.surface, c, 16, 16, SDL_ScaleModeLinear).texture, nullptr);
    EXPECT_EQ(kept.find(sheet.surface, b, 16, 16, SDL_ScaleModeLinear).texture, nullptr);
}

TEST_F(ScaledSpritesTest, OpacityIsOfTheRegionOnly) {
    eng::SdlScaledSprites kept(target.renderer());
    EXPECT_TRUE(kept.opaque(sheet.surface, {0, 0, 16, 32}));
    EXPECT_FALSE(kept.opaque(sheet.surface, whole));
    // Columns 30 and 31 of rows 0 and 1 take in the clear pixel at (31, 0).
    EXPECT_FALSE(kept.opaque(sheet.surface, {30, 0, 2, 2}));
    // Columns 20 to 59 run past the 32-pixel width. The part on the sheet is opaque, yet the
    // answer must be false.
    EXPECT_FALSE(kept.opaque(sheet.surface, {20, 20, 40, 4})) << "a region off the sheet";
    kept.find(sheet.surface, {0, 0, 16, 16}, 8, 8, SDL_ScaleModeLinear);
    kept.endFrame();
    auto scaled = kept.find(sheet.surface, {0, 0, 16, 16}, 8, 8, SDL_ScaleModeLinear);
    ASSERT_NE(scaled.texture, nullptr);
    EXPECT_TRUE(scaled.opaque);
}

TEST_F(ScaledSpritesTest, ForgettingASourceDropsItsTextures) {
    eng::SdlScaledSprites kept(target.renderer());
    for (int frame = 0; frame < 2; ++frame) {
        kept.find(sheet.surface, whole, 16, 16, SDL_ScaleModeNearest);
        kept.endFrame();
    }
    EXPECT_EQ(kept.keptTextures(), 1u);
    kept.forget(sheet.surface);
    EXPECT_EQ(kept.keptTextures(), 0u);
    EXPECT_EQ(kept.keptBytes(), 0u);
}

TEST_F(ScaledSpritesTest, ASteadyTintIsBakedInAndAFadeIsNot) {
    eng::SdlScaledSprites kept(target.renderer());
    const SDL_Color tint{255, 128, 0, 200};
    // Two frames with the same tint, size and region are what it takes to earn a texture.
    for (int frame = 0; frame < 2; ++frame) {
        kept.find(sheet.surface, whole, 16, 16, SDL_ScaleModeLinear, tint);
        kept.endFrame();
    }
    auto baked = kept.find(sheet.surface, whole, 16, 16, SDL_ScaleModeLinear, tint);
    ASSERT_NE(baked.texture, nullptr);
    EXPECT_FALSE(baked.opaque) << "the tint's alpha shows through";
    // Unscaled, the tint alone is worth a texture too.
    for (int frame = 0; frame < 2; ++frame) {
        kept.find(sheet.surface, whole, 32, 32, SDL_ScaleModeLinear, tint);
        kept.endFrame();
    }
    EXPECT_NE(kept.find(sheet.surface, whole, 32, 32, SDL_ScaleModeLinear, tint).texture, nullptr);
    const size_t before = kept.keptTextures();
    // Ten frames with alphas 250 down to 205 at a size already kept for another tint. Each alpha
    // is seen once, so none may add a texture.
    for (Uint8 a = 250; a > 200; a -= 5) {
        kept.find(sheet.surface, whole, 16, 16, SDL_ScaleModeLinear, {255, 255, 255, a});
        kept.endFrame();
    }
    EXPECT_EQ(kept.keptTextures(), before);
}

TEST(BakeTint, MultipliesEachChannelAsTheBlitterModulates) {
    // ARGB8888 is a packed format with alpha in the top byte of the 32-bit value, so the constants
    // below read the same on any byte order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<uint32_t*>(s->pixels);
    p[0] = 0xffffffffu;  // a r g b
    p[1] = 0x80402010u;
    eng::bakeTint(s, {255, 128, 0, 200});
    // White takes on the tint itself: 200, 255, 128, 0 is c8 ff 80 00.
    EXPECT_EQ(p[0], 0xc8ff8000u);
    // Division truncates: alpha 128 * 200 / 255 = 100, green 32 * 128 / 255 = 16. Red times 255 /
    // 255 stays 0x40 and blue times 0 vanishes.
    EXPECT_EQ(p[1], (0x80u * 200 / 255) << 24 | 0x40u << 16 | (0x20u * 128 / 255) << 8);
    SDL_FreeSurface(s);
}

TEST(AllOpaque, ReadsTheAlphaMaskOnly) {
    // The first row varies in colour but has full alpha; the second holds one pixel at 0xfe, a
    // single step below opaque.
    const uint32_t pixels[2][3] = {{0xff000000u, 0xff123456u, 0xffffffffu},
                                   {0xff000000u, 0xfe000000u, 0xff000000u}};
    // The second argument is the row length in bytes, here 12. With a height of 1 the 0xfe pixel
    // is not reached; with 2 it decides the answer.
    EXPECT_TRUE(eng::allOpaque(pixels, sizeof(pixels[0]), 3, 1, 0xff000000u));
    EXPECT_FALSE(eng::allOpaque(pixels, sizeof(pixels[0]), 3, 2, 0xff000000u));
    EXPECT_TRUE(eng::allOpaque(pixels, sizeof(pixels[0]), 3, 2, 0));  // no alpha channel
}

}  // namespace
