// What the asset layer knows of a sound: where it is and how long it is.
// Decoding and playback belong to the audio module, which takes this record.
#pragma once

#include <string>

namespace eng {

struct AudioClipAsset {
    std::string name;
    std::string path;       // the .wav/.ogg on disk; empty when only the sidecar exists
    long long samples = 0;  // per channel
    int rate = 0;           // samples per second
    int channels = 0;

    double lengthSeconds() const { return rate > 0 ? static_cast<double>(samples) / rate : 0.0; }
};

}  // namespace eng
