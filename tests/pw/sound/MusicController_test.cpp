/*
 * Drives the music channel frame by frame against a recording backend and checks when, in what
 * order and on which voice its clips start. A section is queued and stepped by hand, so its first
 * clip is scheduled before any frame has run; the frames that follow step the same controller
 * again through the manager. Start times come from the audio clock, while fades and pitch shifts
 * advance with frame time.
 */
#include "pw/sound/MusicController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "engine/log.h"

namespace {

using eng::AudioCall;
using pw::SoundManager;

class MusicControllerTest : public test::SoundFixture {
protected:
    pw::MusicController& music() { return SoundManager::musicController(); }

    // The loop as it would be started by a screen: stop, enqueue, step at once.
    void startLoop(const std::vector<pw::AudioClipPtr>& clips) {
        // Stopping first keeps the new section from waiting behind one already queued. Stepping at
        // the end makes it current within this call, so a test can read Current() before any frame
        // and expect a start at clock.now() + 0.5.
        music().StopAll();
        music().Enqueue(clips);
        music().Update();
    }
    struct Start {
        std::string clip;
        double at;
        std::uint64_t voice;
    };
    // Keeps only the plays among the backend's recorded calls, in the order they were made. Each
    // play must carry a scheduled start, since the value is dereferenced.
    std::vector<Start> starts() const {
        std::vector<Start> out;
        for (const AudioCall& c : backend.calls())
            if (c.kind == AudioCall::Kind::Play)
                out.push_back({c.clip, *c.scheduledStart, c.voice});
        return out;
    }
};

TEST_F(MusicControllerTest, OneClipLoopAlternatesTwoSourcesBackToBackFromHalfASecondAhead) {
    frame(3);
    const double requested = clock.now();
    startLoop({clip("theme", 0.5)});
    ASSERT_TRUE(music().Current());
    EXPECT_EQ(music().currentSection()->Clips.size(), 2u);  // doubled
    EXPECT_DOUBLE_EQ(music().Current()->scheduledAt(), requested + 0.5);
    EXPECT_TRUE(music().Current()->AudioSource()->isPlaying());  // scheduled counts as playing

    // 166 frames, about 2.59 s: the starts at 0.5, 1.0, 1.5, 2.0 and 2.5 s after the request have
    // all passed, hence at least five.
    frame(framesFor(2.6));
    std::vector<Start> s = starts();
    ASSERT_GE(s.size(), 5u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].clip, "theme");
        EXPECT_DOUBLE_EQ(s[i].at, requested + 0.5 + 0.5 * static_cast<double>(i)) << i;
        if (i > 0) {
            EXPECT_NE(s[i].voice, s[i - 1].voice) << i;
        }
        if (i > 1) {
            EXPECT_EQ(s[i].voice, s[i - 2].voice) << i;
        }
    }
}

TEST_F(MusicControllerTest, SectionOfThreePlaysInRingOrderEachAtThePreviousEnd) {
    startLoop({clip("A", 0.25), clip("B", 0.5), clip("C", 0.75)});
    const double t0 = music().Current()->scheduledAt();
    frame(framesFor(3.4));
    std::vector<Start> s = starts();
    const std::vector<std::string> names{"A", "B", "C", "A", "B", "C"};
    // Running sums of the lengths 0.25, 0.5 and 0.75, so clip i starts at t0 plus entry i - 1: the
    // second A at 1.5, the second B at 1.75.
    const std::vector<double> ends{0.25, 0.75, 1.5, 1.75, 2.25, 3.0};
    ASSERT_GE(s.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(s[i].clip, names[i]) << i;
        EXPECT_DOUBLE_EQ(s[i].at, i == 0 ? t0 : t0 + ends[i - 1]) << i;
    }
}

TEST_F(MusicControllerTest, SteppingTwiceInOneFrameSchedulesTheFirstClipOnce) {
    startLoop({clip("theme", 2)});
    frame();                                             // the manager steps it again
    EXPECT_EQ(backend.count(AudioCall::Kind::Play), 2);  // the clip and its follower
    EXPECT_DOUBLE_EQ(music().baseScheduledTime(), music().Current()->scheduledAt() + 4);
}

TEST_F(MusicControllerTest, StopKeepsTheQueueAndStopAllEmptiesIt) {
    startLoop({clip("hub", 2)});
    music().Enqueue({clip("next", 2)});
    // Stop drops the current section and resets the base time to -1. The queued section stays, and
    // the next frame starts it with a fresh half-second lead instead of joining it to the end of
    // the stopped loop.
    music().Stop();
    EXPECT_FALSE(music().Current());
    EXPECT_EQ(music().baseScheduledTime(), -1);
    EXPECT_TRUE(music().IsPlaying());  // a section waits

    frame();
    ASSERT_TRUE(music().Current());
    EXPECT_EQ(music().Current()->audioClip()->name, "next");
    EXPECT_DOUBLE_EQ(music().Current()->scheduledAt(), clock.now() + 0.5);

    music().Enqueue({clip("later", 2)});
    music().StopAll();
    EXPECT_FALSE(music().IsPlaying());
    EXPECT_TRUE(music().Queue().empty());
    frame();
    EXPECT_FALSE(music().Current());
    EXPECT_EQ(managerObject->getComponents<eng::AudioSource>().size(), 0u);  // all disposed

    startLoop({clip("again", 2)});
    EXPECT_DOUBLE_EQ(music().Current()->scheduledAt(), clock.now() + 0.5);
}

TEST_F(MusicControllerTest, FadeInRisesFromAHundredthToTheClipsOwnVolume) {
    startLoop({clip("hub", 10)});
    auto current = music().Current();
    bool done = false;
    music().FadeIn(1.0f, [&] { done = true; });
    EXPECT_FLOAT_EQ(current->Volume(), 0.01f);  // no frame time has passed yet
    frame(framesFor(0.5));
    EXPECT_GT(current->Volume(), 0.4f);
    EXPECT_LT(current->Volume(), 0.6f);
    frame(framesFor(0.5) + 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(current->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(current->OutputVolume(), 0.5f);  // times the channel's 0.5
}

// Unlike FadeVolume, which completes at once when nothing plays, FadeIn drops its callback here.
TEST_F(MusicControllerTest, FadeInWithNothingPlayingRunsNoCallback) {
    bool done = false;
    music().FadeIn(1.0f, [&] { done = true; });
    frame(100);
    EXPECT_FALSE(done);
}

TEST_F(MusicControllerTest, FadeOutWithStopAllInItsCallbackEmptiesTheChannel) {
    startLoop({clip("hub", 10)});
    int done = 0;
    // The callback empties the channel while its own fade is just finishing, so the faded clip
    // goes away inside the call. The fade takes 32 frames: 31 must not finish it, 33 must, and the
    // callback runs once.
    music().FadeVolume(0, 0.5f, [&] {
        ++done;
        music().StopAll();
    });
    frame(framesFor(0.5) - 1);
    EXPECT_EQ(done, 0);
    frame(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(music().IsPlaying());
}

TEST_F(MusicControllerTest, FadeOverNoTimeOrWithNothingPlayingCompletesAtOnce) {
    startLoop({clip("hub", 10)});
    bool done = false;
    // A zero duration sets the target volume and runs the callback inside this call, with no frame
    // stepped.
    music().FadeVolume(0.3f, 0, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(music().Current()->Volume(), 0.3f);

    music().StopAll();
    eng::LogCapture log;
    done = false;
    music().FadeVolume(0, 1, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.contains("Can't fade music volume, nothing is playing."));
    done = false;
    music().ShiftPitch(2, 1, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.contains("Can't fade music patch, nothing is playing."));
}

// The speed is the start pitch divided by the time, whatever the distance to the target, so the
// shift can end well before the time given.
TEST_F(MusicControllerTest, PitchMovesAtTheStartPitchPerTime) {
    startLoop({clip("hub", 10)});
    bool done = false;
    music().ShiftPitch(1.5f, 2.0f, [&] { done = true; });  // 0.5 per second: 1 s
    frame(framesFor(0.9));
    EXPECT_FALSE(done);
    frame(framesFor(0.2));
    EXPECT_TRUE(done);
    EXPECT_EQ(music().Current()->Pitch(), 1.5f);
}

TEST_F(MusicControllerTest, ChannelVolumeReachesTheClipAlreadyScheduledNext) {
    startLoop({clip("hub", 2)});
    // The follower is already scheduled on its own source; unless the change reaches it too, the
    // loop would jump back to the old volume at the join.
    auto next = music().currentSection()->Clips[1];
    music().setMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(music().Current()->AudioSource()->volume(), 0.25f);
    EXPECT_FLOAT_EQ(next->AudioSource()->volume(), 0.25f);
}

TEST_F(MusicControllerTest, MutedChannelStaysSilentForANewLoopUntilUnmuted) {
    // Muted before a clip exists, so the new clip has to take up the channel's 0 as it starts;
    // unmuting brings back the default 0.5.
    music().setMute(true);
    startLoop({clip("hub", 2)});
    EXPECT_EQ(music().Current()->AudioSource()->volume(), 0.0f);
    music().setMute(false);
    EXPECT_FLOAT_EQ(music().Current()->AudioSource()->volume(), 0.5f);
}

TEST_F(MusicControllerTest, MusicClipsOnlyStartByScheduling) {
    eng::LogCapture log;
    pw::MusicClip direct(managerObject, clip("x"), 1, 1, false, 0);
    direct.Play();
    EXPECT_TRUE(log.containsPart("Use PlayScheduled for music."));
    EXPECT_FALSE(direct.AudioSource()->isPlaying());
    music().Enqueue({});  // an empty section must not fail
    music().Update();
    EXPECT_FALSE(music().Current());
}

}  // namespace
