/*
 * Reads image and sound measurements from file headers into an out parameter and returns whether
 * that worked. Files with the wrong content are expected to fail with a log message that names the
 * full path.
 */
#include "engine/assets/media_info.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_fixtures.h"
#include "engine/log.h"

namespace {

TEST(MediaInfo, ReadsPngSizeFromTheHeader) {
    eng::ImageSize size;
    ASSERT_TRUE(eng::readPngSize(assets_test::titleRoot() + "/ui/icons.png", size));
    EXPECT_EQ(size.width, 8);
    EXPECT_EQ(size.height, 4);
}

TEST(MediaInfo, MeasuresWavPastOtherChunks) {
    // The fixture has an odd-sized LIST chunk before "data".
    eng::WavFormat f;
    // WAV chunks are padded to an even length, so skipping an odd-sized one by its stated size
    // alone would land one byte before "data".
    ASSERT_TRUE(eng::readWavFormat(assets_test::titleRoot() + "/sfx/click.wav", f));
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.rate, 22050);
    EXPECT_EQ(f.samples, 441);
}

TEST(MediaInfo, BadFilesWarnAndFail) {
    std::string media = assets_test::fixtures() + "/media";
    eng::LogCapture log;
    eng::ImageSize size;
    eng::WavFormat f;
    EXPECT_FALSE(eng::readPngSize(media + "/not_a.png", size));
    EXPECT_TRUE(log.contains("Not a PNG image: " + media + "/not_a.png"));
    EXPECT_FALSE(eng::readPngSize(media + "/missing.png", size));
    EXPECT_FALSE(eng::readWavFormat(media + "/truncated.wav", f));
    EXPECT_TRUE(
        log.contains("WAV file has no usable format and data chunks: " + media + "/truncated.wav"));
    // The same non-PNG file also serves as a non-WAV file.
    EXPECT_FALSE(eng::readWavFormat(media + "/not_a.png", f));
    EXPECT_TRUE(log.contains("Not a WAV file: " + media + "/not_a.png"));
}

}  // namespace
