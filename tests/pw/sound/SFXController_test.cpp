/*
 * Plays effects through the manager's effects channel and follows them from delay through playing
 * to disposal and removal. The channel works in steps, one a frame: Stop disposes a clip at once,
 * but the clip leaves CurrentClips in the following step, and delays and completions are found
 * during a step too. The last tests cover the helper functions, with and without a manager.
 */
#include "pw/sound/SFXController.h"

#include <gtest/gtest.h>

#include <vector>

#include "SoundFixture.h"
#include "pw/sound/SoundExtensions.h"

namespace {

using pw::SoundClipState;
using pw::SoundManager;

class SFXControllerTest : public test::SoundFixture {
protected:
    pw::SFXController& sfx() { return SoundManager::sfxController(); }
};

struct DelayCase {
    float delay;
    float timeScale;
    bool playingAtOnce;
    int framesBefore;  // frames that must pass with the effect still waiting (-1: never starts)
};

class SFXDelayTest : public SFXControllerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SFXDelayTest, StartsAtOnceOnlyForExactlyZero) {
    const DelayCase& c = GetParam();
    world->setTimeScale(c.timeScale);
    auto boom = clip("boom", 10);
    auto played = sfx().Play(boom, nullptr, 1, 1, false, c.delay);

    EXPECT_EQ(sfx().IsPlaying(boom), c.playingAtOnce);
    EXPECT_EQ(played->state(), c.playingAtOnce ? SoundClipState::Playing : SoundClipState::Delayed);
    if (c.playingAtOnce) return;
    // With time frozen no number of frames would start the effect, so 60 stand in for never. In
    // the 0.25 s case 15 frames must leave it waiting, and two more pass the 16 it needs.
    int waiting = c.framesBefore < 0 ? 60 : c.framesBefore;
    frame(waiting);
    EXPECT_FALSE(sfx().IsPlaying(boom));
    if (c.framesBefore < 0) return;
    frame(2);
    EXPECT_TRUE(sfx().IsPlaying(boom));
}

INSTANTIATE_TEST_SUITE_P(Delays, SFXDelayTest,
                         ::testing::Values(DelayCase{0.0f, 1, true, 0},
                                           DelayCase{0.25f, 1, false, 15},    // 16 frames of 1/64
                                           DelayCase{-1.0f, 1, false, 0},     // at the first step
                                           DelayCase{0.25f, 0, false, -1}));  // time frozen

TEST_F(SFXControllerTest, StopEndsEveryEffectOfThatAssetOnAnySourceAndStopAllTheRest) {
    auto boom = clip("boom", 10);
    auto ding = clip("ding", 10);
    eng::GameObject* other = world->createObject("Other");
    auto a = sfx().Play(boom);
    // Playing on another object gives it an audio source of its own, which has to go when the clip
    // is removed.
    auto b = sfx().Play(boom, other);
    auto c = sfx().Play(ding);

    sfx().Stop(boom);
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(b->IsDisposed());
    EXPECT_FALSE(c->IsDisposed());
    EXPECT_EQ(sfx().CurrentClips().size(), 3u);  // gone at the next step
    frame();
    EXPECT_EQ(sfx().CurrentClips().size(), 1u);
    EXPECT_FALSE(sfx().IsPlaying(boom));
    EXPECT_TRUE(sfx().IsPlaying(ding));
    EXPECT_TRUE(other->getComponents<eng::AudioSource>().empty());  // own source removed

    sfx().StopAll();
    frame();
    EXPECT_TRUE(c->IsDisposed());
    EXPECT_TRUE(sfx().CurrentClips().empty());
}

TEST_F(SFXControllerTest, CompletionRunsInTheStepThatFindsTheEndBeforeRemoval) {
    auto blip = clip("blip", 0.1);
    auto played = sfx().Play(blip);
    int calls = 0;
    played->OnComplete([&] {
        ++calls;
        EXPECT_FALSE(played->AudioSource()->isPlaying());
        EXPECT_FALSE(played->IsDisposed());
        EXPECT_EQ(sfx().CurrentClips().size(), 1u);
    });
    int frames = 0;
    // The cap of 30 frames ends the loop if the callback does not come. The 0.1 s clip ends
    // between frames 6 and 7, so at least 6 must pass.
    while (calls == 0 && frames < 30) {
        frame();
        ++frames;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_GE(frames, framesFor(0.1));
    EXPECT_TRUE(sfx().CurrentClips().empty());
    frame(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SFXControllerTest, LoopingEffectNeverCompletesAndAClipWithoutAssetEndsAtOnce) {
    auto hum = sfx().Play(clip("hum", 0.05), nullptr, 1, 1, true);
    auto nothing = sfx().Play(nullptr);
    // 20 frames are about 0.31 s, six times the looping clip's length. The null clip still yields
    // an object, which is disposed by then.
    frame(20);
    EXPECT_EQ(hum->state(), SoundClipState::Playing);
    EXPECT_TRUE(nothing->IsDisposed());
    EXPECT_EQ(sfx().CurrentClips().size(), 1u);
}

TEST_F(SFXControllerTest, RandomPickOfOneClipStillPlayingPlaysNothing) {
    auto only = clip("only", 10);
    pw::SoundExtensions::PlayRandomSfxFromArray({only});
    // The random pick passes over a clip that is still playing, so the second call adds nothing,
    // while PlaySoundClip below starts the same clip again. Its arguments after the clip are
    // pitch, then volume.
    pw::SoundExtensions::PlayRandomSfxFromArray({only});
    EXPECT_EQ(sfx().CurrentClips().size(), 1u);
    pw::SoundExtensions::PlaySoundClip(only, 1.2f, 0.5f);
    ASSERT_EQ(sfx().CurrentClips().size(), 2u);
    EXPECT_FLOAT_EQ(sfx().CurrentClips()[1]->Pitch(), 1.2f);
    EXPECT_FLOAT_EQ(sfx().CurrentClips()[1]->OutputVolume(), 0.5f);
}

TEST(SoundExtensionsWithoutManager, DoNothing) {
    // Runs without the fixture, so it resets the shared state itself and makes a world that has no
    // manager.
    SoundManager::resetForTests();
    eng::World world;
    auto c = std::make_shared<eng::AudioClip>();
    pw::SoundExtensions::PlaySoundClip(c);
    pw::SoundExtensions::PlayRandomSfxFromArray({c});
    EXPECT_TRUE(SoundManager::sfxController().CurrentClips().empty());
}

}  // namespace
