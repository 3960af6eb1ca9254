/*
 * Runs two voices against the recording backend and checks the list of calls they leave. Voices
 * report starts, changes while playing and stops, each call marked with the voice's id, so calls
 * from several voices can share one list.
 */
#include "engine/audio/headless_audio_backend.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_voice.h"

namespace {

using eng::AudioCall;

TEST(HeadlessAudioBackend, RecordsWhatEachVoiceAskedFor) {
    eng::HeadlessAudioBackend backend;
    auto music = std::make_shared<eng::AudioClip>();
    music->name = "theme";
    music->samples = 44100;
    music->frequency = 44100;
    // Kept outside the block because the last call is checked after the voice is gone.
    std::uint64_t firstId = 0;
    {
        // Destroyed in reverse order: b has already stopped and adds nothing, then a, still
        // playing, sends the final Stop.
        eng::AudioVoice a(&backend), b(&backend);
        firstId = a.id();
        EXPECT_NE(a.id(), b.id());
        a.setVolume(0.5f);  // not playing: nothing to tell
        a.setClip(music);
        a.playScheduled(3.0);
        a.setScheduledEndTime(4.0);
        a.setMute(true);
        b.setClip(music);
        b.play();
        b.stop();
    }  // a goes away while playing

    using K = AudioCall::Kind;
    const auto& calls = backend.calls();
    // In order: a plays, gets an end time, is muted; b plays and stops; a stops on destruction.
    // Setting clips and the early volume adds no call.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, K::Play);
    EXPECT_EQ(calls[0].voice, firstId);
    EXPECT_EQ(calls[0].clip, "theme");
    // The volume set before playing was not lost: it travels with the Play call.
    EXPECT_EQ(calls[0].volume, 0.5f);
    EXPECT_EQ(calls[0].scheduledStart, 3.0);
    EXPECT_EQ(calls[1].kind, K::Change);
    EXPECT_EQ(calls[1].scheduledEnd, 4.0);
    EXPECT_EQ(calls[2].kind, K::Change);
    EXPECT_TRUE(calls[2].mute);
    EXPECT_EQ(calls[3].kind, K::Play);
    // A plain play has no scheduled start, unlike the one at 3.0 above.
    EXPECT_FALSE(calls[3].scheduledStart);
    EXPECT_EQ(calls[4].kind, K::Stop);
    EXPECT_EQ(calls[5].kind, K::Stop);
    EXPECT_EQ(calls[5].voice, firstId);
    EXPECT_EQ(backend.count(K::Stop), 2);

    backend.clear();
    EXPECT_TRUE(backend.calls().empty());
}

}  // namespace
