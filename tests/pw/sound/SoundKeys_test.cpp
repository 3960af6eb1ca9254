/*
 * Presses simulated keys and checks how the sound key components change the master volume, the
 * current voice clip and the effect volume.
 */
#include "pw/sound/SoundKeys.h"

#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace {

using pw::SoundManager;

class SoundKeysTest : public test::SoundFixture {
protected:
    // A press spans two frames, one with the key down and one with it released, so repeated calls
    // count as separate presses.
    void press(eng::Key key) {
        world->input().beginFrame();
        world->input().keyEvent(key, true);
        frame();
        world->input().beginFrame();
        world->input().keyEvent(key, false);
        frame();
    }
};

TEST_F(SoundKeysTest, MasterVolumeStepsByAQuarterUnclamped) {
    managerObject->addComponent<pw::KeyForMasterVolume>();
    // Five steps of 0.25 from 1.0 give 2.25, and unmuting must bring back that value too.
    for (int i = 0; i < 5; ++i)
        press(eng::Key::Right);
    EXPECT_EQ(SoundManager::MasterVolume(), 2.25f);
    press(eng::Key::Num0);
    EXPECT_TRUE(SoundManager::Mute());
    press(eng::Key::Num0);
    EXPECT_EQ(SoundManager::MasterVolume(), 2.25f);
}

TEST_F(SoundKeysTest, QueueVoiceCyclesThroughItsThreeClips) {
    auto* keys = managerObject->addComponent<pw::KeyToQueueVoice>();
    keys->voice1 = clip("one", 0);
    keys->voice2 = clip("two", 0);
    keys->voice3 = clip("three", 0);
    keys->keyCode = eng::Key::V;
    const pw::AudioClipPtr expected[] = {keys->voice1, keys->voice2, keys->voice3, keys->voice1};
    for (const auto& e : expected) {
        press(eng::Key::V);
        EXPECT_EQ(keys->current, e);
    }
}

TEST_F(SoundKeysTest, EffectKeyRaisesItsVolumeInARing) {
    auto* keys = managerObject->addComponent<pw::KeyForSFX>();
    keys->sfx = clip("beep", 5);
    keys->keyCode = eng::Key::B;
    const float after[] = {0.5f, 0.75f, 1.0f, 0.25f};
    for (float v : after) {
        press(eng::Key::B);
        EXPECT_EQ(keys->volume, v);
    }
    // The first clip was played at 0.25, so a press plays at the present volume and raises it
    // afterwards. Four presses take 8 frames, so the 5 s clip is still listed.
    EXPECT_EQ(SoundManager::sfxController().CurrentClips().front()->initialVolume(), 0.25f);
}

}  // namespace
