/*
 * Checks that a clip's length is its sample count divided by its rate, and that building a clip
 * from asset data carries over the name, path, channels and length.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioClip, LengthIsSamplesOverRate) {
    struct Case {
        long long samples;
        int rate;
        double seconds;
    };
    // For example, 66150 / 44100 = 1.5 s. A rate of 0 must give length 0 instead of a division by
    // zero.
    const Case cases[] = {{44100, 44100, 1.0},
                          {66150, 44100, 1.5},
                          {12000, 48000, 0.25},
                          {0, 44100, 0.0},
                          {1000, 0, 0.0}};
    for (const Case& c : cases) {
        eng::AudioClip clip;
        clip.samples = c.samples;
        clip.frequency = c.rate;
        EXPECT_DOUBLE_EQ(clip.length(), c.seconds) << c.samples << "/" << c.rate;
    }
}

TEST(AudioClip, FromAssetKeepsWhatTheMixerNeeds) {
    eng::AudioClipAsset asset{"theme", "music/theme.ogg", 88200, 44100, 2};
    eng::AudioClip clip = eng::AudioClip::fromAsset(asset);
    EXPECT_EQ(clip.name, "theme");
    EXPECT_EQ(clip.path, "music/theme.ogg");
    EXPECT_EQ(clip.channels, 2);
    EXPECT_DOUBLE_EQ(clip.length(), asset.lengthSeconds());
    // Only the description is copied; no sound data is loaded at this point.
    EXPECT_TRUE(clip.pcm.empty());
}

}  // namespace
