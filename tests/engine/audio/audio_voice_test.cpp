/*
 * Drives a single voice by hand, with a clock and a recording backend, to check when it starts,
 * wraps and stops. A play request only marks the voice as playing; the next update ties its start
 * to the clock, and later updates compare the clock with that start to find the position and the
 * end. The clock must therefore be advanced before each update, which the fixture's frame helper
 * does. Stops, end times and bad settings are checked through the voice's state, the log and the
 * backend's calls.
 */
#include "engine/audio/audio_voice.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/headless_audio_backend.h"
#include "engine/log.h"

namespace {

using eng::AudioCall;
using eng::AudioVoice;

class AudioVoiceTest : public ::testing::Test {
protected:
    // Declared before the voice, which keeps its address and so must be destroyed first.
    eng::HeadlessAudioBackend backend;
    eng::AudioClock clock;
    std::shared_ptr<const eng::AudioClip> second = clip("tick", 44100);  // 1 s
    AudioVoice voice{&backend};

    // Length is samples / 44100, so 44100 samples last one second.
    static std::shared_ptr<const eng::AudioClip> clip(const char* name, long long samples) {
        auto c = std::make_shared<eng::AudioClip>();
        c->name = name;
        c->samples = samples;
        c->frequency = 44100;
        c->channels = 1;
        return c;
    }

    // Advances the clock and the voice together, like the owner each frame.
    void frame(double dt) {
        clock.advance(dt);
        voice.update(clock);
    }
    // The owner updates voices after game code, so a play() lands in the
    // same frame's update.
    void playNow() {
        voice.play();
        voice.update(clock);
    }
    // Frames of dt until the voice stops; -1 if it is still playing after `limit`.
    int framesUntilStopped(double dt, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            frame(dt);
            if (!voice.isPlaying()) return i;
        }
        return -1;
    }
};

TEST_F(AudioVoiceTest, NonLoopingVoiceStopsWhenTheClipHasPlayed) {
    struct Case {
        float pitch;
        double dt;
        int stopsOn;
    };
    // Pitch scales the running time: at 2 the one-second clip lasts 0.5 s, two frames of 0.25; at
    // 0.5 it lasts 2 s, four frames of 0.5. Sixty steps of 1/60 may not add up to exactly 1, yet
    // the voice must stop on the sixtieth.
    const Case cases[] = {{1, 0.25, 4}, {1, 1 / 60.0, 60}, {2, 0.25, 2}, {0.5f, 0.5, 4}};
    for (const Case& c : cases) {
        // The clock is not reset between cases, so each play must count from the current time and
        // not from zero.
        voice.setClip(second);
        voice.setPitch(c.pitch);
        playNow();
        EXPECT_TRUE(voice.isPlaying());
        EXPECT_EQ(framesUntilStopped(c.dt), c.stopsOn) << "pitch " << c.pitch << " dt " << c.dt;
        EXPECT_EQ(voice.time(), 0.0);
    }
}

TEST_F(AudioVoiceTest, PlayStartsOnTheNextUpdate) {
    frame(5);  // the clock is already running when play() comes
    voice.setClip(second);
    voice.play();
    frame(0.5);
    EXPECT_DOUBLE_EQ(voice.time(), 0.0);  // anchored here
    frame(0.25);
    EXPECT_DOUBLE_EQ(voice.time(), 0.25);
}

TEST_F(AudioVoiceTest, LoopingVoiceKeepsPlayingAndWraps) {
    voice.setClip(second);
    voice.setLoop(true);
    playNow();
    // Twenty frames of 0.25 play five full rounds, and -1 says the voice is still going.
    EXPECT_EQ(framesUntilStopped(0.25, 20), -1);
    frame(0.1);  // 5.1 s played
    EXPECT_NEAR(voice.time(), 0.1, 1e-9);
}

TEST_F(AudioVoiceTest, ScheduledVoicePlaysFromSchedulingToItsEnd) {
    struct Case {
        bool loop;
        double end;      // < 0: no scheduled end
        double stopsAt;  // clock time; < 0: never
    };
    // The start is 2.0. A plain clip ends at 3.0 unless its end time cuts it at 2.5; a loop runs
    // to its end time of 4.25, or on past the 40 frames tried, which reach 10 s.
    const Case cases[] = {{false, -1, 3.0}, {false, 2.5, 2.5}, {true, 4.25, 4.25}, {true, -1, -1}};
    for (const Case& c : cases) {
        // Back to zero, so that the start at 2.0 lies ahead again.
        clock = eng::AudioClock{};
        voice.setClip(second);
        voice.setLoop(c.loop);
        voice.playScheduled(2.0);
        if (c.end >= 0) voice.setScheduledEndTime(c.end);
        double stoppedAt = -1;
        for (int i = 0; i < 40 && stoppedAt < 0; ++i) {
            EXPECT_TRUE(voice.isPlaying()) << clock.now();
            // While waiting, and at the start itself, the voice counts as playing but its position
            // stays 0.
            if (clock.now() <= 2.0) {
                EXPECT_EQ(voice.time(), 0.0) << clock.now();
            }
            frame(0.25);
            if (!voice.isPlaying()) stoppedAt = clock.now();
        }
        EXPECT_DOUBLE_EQ(stoppedAt, c.stopsAt) << "loop " << c.loop << " end " << c.end;
        // Ends the endless loop of the last case; the others have already stopped.
        voice.stop();
    }
}

TEST_F(AudioVoiceTest, StopEndsPlaybackOnce) {
    voice.setClip(second);
    voice.play();
    frame(0.25);
    voice.stop();
    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0);
    frame(0.25);
    EXPECT_FALSE(voice.isPlaying());
    // Neither the second stop nor the later update tells the backend again.
    EXPECT_EQ(backend.count(AudioCall::Kind::Stop), 1);
}

TEST_F(AudioVoiceTest, EndTimeWithoutPlaybackIsIgnored) {
    voice.setClip(second);
    voice.setScheduledEndTime(1);
    // An end time set while nothing plays is dropped, not kept for the next play.
    EXPECT_FALSE(voice.scheduledEnd());
    playNow();
    EXPECT_EQ(framesUntilStopped(0.25), 4);
}

TEST_F(AudioVoiceTest, PlayWithoutAClipWarnsAndStaysSilent) {
    eng::LogCapture log;
    voice.play();
    voice.playScheduled(1);
    EXPECT_FALSE(voice.isPlaying());
    // Both ways of starting refuse and warn, and the backend hears of neither.
    EXPECT_EQ(log.count("[AudioVoice] Cannot play: no clip"), 2);
    EXPECT_TRUE(backend.calls().empty());
}

TEST_F(AudioVoiceTest, ChangingTheClipStops) {
    voice.setClip(second);
    voice.play();
    // The new clip is not started in place of the old one; a fresh play is needed.
    voice.setClip(clip("other", 100));
    EXPECT_FALSE(voice.isPlaying());
}

// Volume is held to 0 through 1, while an infinite pitch is not taken over at all and reads as 1.
TEST_F(AudioVoiceTest, VolumeIsClampedAndPitchMustBeFinite) {
    voice.setVolume(1.5f);
    EXPECT_EQ(voice.volume(), 1.0f);
    voice.setVolume(-2);
    EXPECT_EQ(voice.volume(), 0.0f);
    voice.setPitch(INFINITY);
    EXPECT_EQ(voice.pitch(), 1.0f);
}

}  // namespace
