// Sizes read from media file headers, so that the asset layer can describe
// images and sounds without decoding them.
#pragma once

#include <filesystem>

namespace eng {

struct ImageSize {
    int width = 0;
    int height = 0;
};

struct WavFormat {
    int channels = 0;
    int rate = 0;
    long long samples = 0;  // per channel
};

// False (and a warning naming the file) when the file is not a readable PNG.
bool readPngSize(const std::filesystem::path& file, ImageSize& out);
// False (and a warning naming the file) when the file is not a PCM WAV we can measure.
bool readWavFormat(const std::filesystem::path& file, WavFormat& out);

}  // namespace eng
