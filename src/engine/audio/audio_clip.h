// A sound as the mixer sees it: sample count, rate and channels, plus
// either decoded PCM (tests, generated tones) or the file the device
// backend streams from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/audio_clip_asset.h"

namespace eng {

struct AudioClip {
    std::string name;
    std::int64_t samples = 0;  // per channel
    int frequency = 0;         // samples per second
    int channels = 0;
    std::vector<std::int16_t> pcm;  // interleaved; may be empty
    std::string path;               // for the device backend; may be empty

    // Seconds; 0 for a clip without a rate.
    double length() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0.0; }

    static AudioClip fromAsset(const AudioClipAsset& asset);
};

}  // namespace eng
