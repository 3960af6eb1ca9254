/*
 * Decodes byte strings into rows of four-byte pixels and checks that bad input gives an empty
 * result with a reason written to the second argument. A separate check judges data by its leading
 * bytes alone.
 */
#include "engine/render/picture_decode.h"

#include <gtest/gtest.h>

#include <string>

#include "support/png_bytes.h"

namespace {

TEST(PictureDecode, APngBecomesRgbaPixels) {
    std::string why;
    auto picture = eng::decodePicture(test::pngBytes(3, 2), &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    ASSERT_EQ(picture->rgba.size(), 24u);
    // Second pixel of the second row: red 40, green 40.
    EXPECT_EQ(picture->rgba[(1 * 3 + 1) * 4 + 0], 40);
    // Pixel 1 * 3 + 1 = 4 starts at byte 16, so green is byte 17 and alpha byte 19.
    EXPECT_EQ(picture->rgba[(1 * 3 + 1) * 4 + 1], 40);
    EXPECT_EQ(picture->rgba[(1 * 3 + 1) * 4 + 3], 255);
}

TEST(PictureDecode, WhatIsNotAPictureIsRefused) {
    const std::string png = test::pngBytes(2, 2);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"an HTML page", "<html><body>Not found</body></html>"},
        {"JSON", R"({"error":{"message":"invalid token"}})"},
        {"a cut PNG", png.substr(0, png.size() / 2)},
        {"a PNG signature and nothing after", png.substr(0, 8)},
        {"too many bytes", std::string(eng::kMaxPictureBytes + 1, 'x')},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(eng::decodePicture(c.bytes, &why)) << c.what;
        // The caller gets a reason for each refusal, even for empty input.
        EXPECT_FALSE(why.empty()) << c.what;
    }
    EXPECT_TRUE(eng::looksLikePicture(png));
    // Four bytes of JPEG header are enough here, since no decoding takes place.
    EXPECT_TRUE(eng::looksLikePicture("\xff\xd8\xff\xe0"));
    // GIF is a real picture format, but not one that is accepted.
    EXPECT_FALSE(eng::looksLikePicture("GIF89a"));
}

}  // namespace
