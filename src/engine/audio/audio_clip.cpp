/*
 * Copies an asset's description into a clip and leaves pcm empty, so the sound itself is reached
 * through path.
 */
#include "engine/audio/audio_clip.h"

namespace eng {

AudioClip AudioClip::fromAsset(const AudioClipAsset& asset) {
    AudioClip clip;
    clip.name = asset.name;
    clip.samples = asset.samples;
    clip.frequency = asset.rate;
    clip.channels = asset.channels;
    clip.path = asset.path;
    return clip;
}

}  // namespace eng
