/*
 * Checks how voice clips sound together, wait and retire through the shared voice controller.
 * Clips go in through Enqueue, frame() moves the queue on, and a counter hooked to OnVOEnd shows
 * when the queue has run dry. That event is expected once per drained queue, not once per clip.
 */
#include "pw/sound/VoiceController.h"

#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace {

using pw::SoundClipState;
using pw::SoundManager;

class VoiceControllerTest : public test::SoundFixture {
protected:
    VoiceControllerTest() {
        // Hooked up before a test body runs, so each end event raised in the body is counted.
        voice().OnVOEnd.add([this] { ++ends; });
    }
    pw::VoiceController& voice() { return SoundManager::voiceController(); }
    int ends = 0;
};

TEST_F(VoiceControllerTest, TwoUndelayedWordsSoundTogetherAndEndOnce) {
    auto first = voice().Enqueue(clip("great", 0.25));
    auto second = voice().Enqueue(clip("yummy", 0.25));
    EXPECT_TRUE(first->AudioSource()->isPlaying());
    EXPECT_TRUE(second->AudioSource()->isPlaying());
    EXPECT_TRUE(voice().IsPlaying());

    frame(framesFor(1));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_FALSE(voice().IsPlaying());
}

TEST_F(VoiceControllerTest, DelayCountsOnlyOnceTheWordIsCurrent) {
    voice().Enqueue(clip("long", 2));
    auto late = voice().Enqueue(clip("late", 0.5), nullptr, 1, 1, 0.25f);
    frame(framesFor(2.0));
    EXPECT_EQ(late->state(), SoundClipState::Delayed);
    EXPECT_FLOAT_EQ(late->Delay(), 0.25f);  // still queued behind the long word
    // Half a second covers the 0.25 s delay and leaves about half of the 0.5 s clip, so the word
    // is still sounding here.
    frame(framesFor(0.5));
    EXPECT_EQ(late->state(), SoundClipState::Playing);
    EXPECT_EQ(voice().Current(), late);
    EXPECT_EQ(ends, 0);
}

TEST_F(VoiceControllerTest, StopAllSilencesAtOnceAndRetiresAtTheNextStep) {
    auto a = voice().Enqueue(clip("a", 5));
    frame();  // a becomes current
    auto b = voice().Enqueue(clip("b", 5), nullptr, 1, 1, 1.0f);
    voice().StopAll();
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(b->IsDisposed());
    EXPECT_EQ(voice().Current(), a);
    EXPECT_EQ(ends, 0);
    frame();
    EXPECT_FALSE(voice().Current());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(voice().IsPlaying());
}

TEST_F(VoiceControllerTest, AFinishedQueueDrainsOneClipPerFrame) {
    // Zero-length clips are over as soon as they start, so only the one-per-frame hand-over is
    // timed: the third becomes current in frame 3 and retires in frame 4.
    for (int i = 0; i < 3; ++i)
        voice().Enqueue(clip("w", 0));
    frame();  // first becomes current
    frame();  // first retired, second current
    EXPECT_EQ(voice().Queue().size(), 1u);
    frame(2);
    EXPECT_FALSE(voice().IsPlaying());
    EXPECT_EQ(ends, 1);
}

}  // namespace
