/*
 * Checks the state shared by the whole sound system: the volume and mute of the manager and of its
 * three channels, and which manager instance is in charge. A clip's loudness is the product of its
 * fade, its requested volume, its channel's volume and the manager's, and a change of the
 * manager's volume reaches clips already playing. Helpers and parameter tables run the same steps
 * over the different channels. Channel settings live outside the manager object, so they can be
 * made before it exists.
 */
#include "pw/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "SoundFixture.h"
#include "engine/log.h"

namespace {

using pw::SoundManager;

enum class Channel { Effects, Music, Voice };

class SoundManagerTest : public test::SoundFixture {
protected:
    // One playing clip on the channel at `requested` volume.
    std::shared_ptr<pw::SoundClip> playOn(Channel channel, float requested) {
        // 60 s, so the clip outlasts the test.
        auto asset = clip("c", 60);
        switch (channel) {
            case Channel::Effects:
                return SoundManager::sfxController().Play(asset, nullptr, requested);
            case Channel::Voice:
                return SoundManager::voiceController().Enqueue(asset, nullptr, requested);
            // Enqueue on the music channel only queues a section; Update makes it current, and the
            // clip has to be fetched afterwards.
            case Channel::Music:
                SoundManager::musicController().Enqueue({asset}, nullptr, requested);
                SoundManager::musicController().Update();
                return SoundManager::musicController().Current();
        }
        return nullptr;
    }
    static void setChannelVolume(Channel channel, float volume) {
        switch (channel) {
            case Channel::Effects:
                SoundManager::sfxController().setMasterVolume(volume);
                break;
            case Channel::Music:
                SoundManager::musicController().setMasterVolume(volume);
                break;
            case Channel::Voice:
                SoundManager::voiceController().setMasterVolume(volume);
                break;
        }
    }
};

TEST_F(SoundManagerTest, ChannelsStartAtTheirOwnVolumes) {
    EXPECT_EQ(SoundManager::MasterVolume(), 1.0f);
    EXPECT_EQ(SoundManager::sfxController().MasterVolume(), 1.0f);
    EXPECT_EQ(SoundManager::musicController().MasterVolume(), 0.5f);
    EXPECT_EQ(SoundManager::voiceController().MasterVolume(), 1.0f);
    EXPECT_EQ(SoundManager::sfxController().defaultSource(), managerObject);
    EXPECT_TRUE(managerObject->persistent());
}

struct VolumeCase {
    Channel channel;
    // Four factors and their plain product; expected may exceed 1.
    float manager, channelVolume, requested, fade, expected;
};

class VolumeProductTest : public SoundManagerTest,
                          public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeProductTest, IsFadeTimesRequestedTimesManagerTimesChannel) {
    const VolumeCase& c = GetParam();
    SoundManager::setMasterVolume(c.manager);
    setChannelVolume(c.channel, c.channelVolume);
    auto played = playOn(c.channel, c.requested);
    ASSERT_TRUE(played);
    // This is the fade factor, kept apart from the volume requested at play time, so setting it
    // does not replace that one.
    played->setVolume(c.fade);
    EXPECT_FLOAT_EQ(played->OutputVolume(), c.expected);
    // The source gets the product capped at 1, while OutputVolume keeps it whole: the voice case
    // of 2.0 reads 2.0 there and 1.0 on the source.
    EXPECT_FLOAT_EQ(played->AudioSource()->volume(), std::min(c.expected, 1.0f));

    // Setting the manager's volume again re-applies every live clip.
    SoundManager::setMasterVolume(1.0f);
    // With the manager at 1 its factor drops out: the fourth case goes from 0.1 to 0.5 * 0.8 * 0.5
    // = 0.2.
    EXPECT_FLOAT_EQ(played->OutputVolume(), c.fade * c.requested * c.channelVolume);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, VolumeProductTest,
    ::testing::Values(VolumeCase{Channel::Effects, 0.5f, 1.0f, 0.8f, 1.0f, 0.4f},
                      VolumeCase{Channel::Effects, 1.0f, 0.5f, 1.5f, 1.0f, 0.75f},
                      VolumeCase{Channel::Music, 1.0f, 0.25f, 1.0f, 1.0f, 0.25f},
                      VolumeCase{Channel::Music, 0.5f, 0.5f, 0.8f, 0.5f, 0.1f},
                      VolumeCase{Channel::Voice, 2.0f, 1.0f, 1.0f, 1.0f, 2.0f},  // not clamped
                      VolumeCase{Channel::Voice, 0.5f, 0.5f, 1.0f, 1.0f, 0.25f}));

// Puts the manager's static functions and the controllers' methods behind one set of calls, so
// MuteTest runs the same steps on all four targets.
struct MuteTarget {
    const char* name;
    std::function<float()> volume;
    std::function<void(float)> setVolume;
    std::function<void(bool)> setMute;
    std::function<bool()> mute;
};

MuteTarget muteTarget(const char* name) {
    using M = SoundManager;
    std::string n = name;
    if (n == "manager")
        return {name, [] { return M::MasterVolume(); }, [](float v) { M::setMasterVolume(v); },
                [](bool m) { M::setMute(m); }, [] { return M::Mute(); }};
    if (n == "effects")
        return {name, [] { return M::sfxController().MasterVolume(); },
                [](float v) { M::sfxController().setMasterVolume(v); },
                [](bool m) { M::sfxController().setMute(m); },
                [] { return M::sfxController().Mute(); }};
    if (n == "music")
        return {name, [] { return M::musicController().MasterVolume(); },
                [](float v) { M::musicController().setMasterVolume(v); },
                [](bool m) { M::musicController().setMute(m); },
                [] { return M::musicController().Mute(); }};
    // Names not matched above get the voice channel.
    return {name, [] { return M::voiceController().MasterVolume(); },
            [](float v) { M::voiceController().setMasterVolume(v); },
            [](bool m) { M::voiceController().setMute(m); },
            [] { return M::voiceController().Mute(); }};
}

class MuteTest : public SoundManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MuteTest, SavesOnTheFirstMuteAndRestoresOnUnmute) {
    MuteTarget t = muteTarget(GetParam());
    // Differs from the defaults, so restoring the saved volume can be told from a reset to 1.0 or
    // 0.5.
    t.setVolume(0.75f);
    t.setMute(false);  // not muted: nothing changes
    EXPECT_EQ(t.volume(), 0.75f);

    t.setMute(true);
    t.setMute(true);  // the second mute must not save the 0
    EXPECT_EQ(t.volume(), 0.0f);
    EXPECT_TRUE(t.mute());
    t.setMute(false);
    EXPECT_EQ(t.volume(), 0.75f);

    // A volume set while muted is heard at once; unmuting still restores the saved one.
    t.setMute(true);
    t.setVolume(0.3f);
    EXPECT_TRUE(t.mute());
    EXPECT_EQ(t.volume(), 0.3f);
    t.setMute(false);
    EXPECT_EQ(t.volume(), 0.75f);
}

INSTANTIATE_TEST_SUITE_P(Targets, MuteTest,
                         ::testing::Values("manager", "effects", "music", "voice"));

TEST_F(SoundManagerTest, MutedManagerSilencesNewClipsOnEveryChannel) {
    // Muted before any clip exists, so each new clip has to pick up the manager's 0 as it starts.
    SoundManager::setMute(true);
    for (Channel c : {Channel::Effects, Channel::Music, Channel::Voice})
        EXPECT_EQ(playOn(c, 1)->AudioSource()->volume(), 0.0f);
    SoundManager::setMute(false);
    // After unmuting, the manager is back at 1.0, which leaves the music channel's own 0.5.
    EXPECT_FLOAT_EQ(SoundManager::musicController().Current()->OutputVolume(), 0.5f);
}

TEST_F(SoundManagerTest, SecondManagerLogsAndTakesNoPart) {
    eng::LogCapture log;
    eng::GameObject* second = world->createObject("Second");
    // The component is still created and returned, but Instance() and the controllers stay with
    // the first.
    auto* other = second->addComponent<SoundManager>();
    EXPECT_TRUE(log.contains("Only one instance of this component can be instantiated at a time."));
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_NE(other, manager);
    EXPECT_EQ(SoundManager::sfxController().defaultSource(), managerObject);

    // Only the first steps the channels: a delayed effect counts down once a frame.
    auto delayed = SoundManager::sfxController().Play(clip("d", 5), nullptr, 1, 1, false, 1.0f);
    frame();
    // One step takes off 1/64 s; two managers stepping the channel would take off 2/64.
    EXPECT_FLOAT_EQ(delayed->Delay(), 1.0f - static_cast<float>(kFrame));
}

TEST(SoundManagerStandby, SettingsMadeBeforeTheManagerCarryOver) {
    // Runs without the fixture, because that creates a manager at once and the volume here has to
    // be set before one exists.
    SoundManager::resetForTests();
    SoundManager::musicController().setMasterVolume(0.25f);
    {
        // The block ends the world, and with it the manager, so the check after it can see a null
        // Instance().
        eng::World world;
        auto* object = world.createObject("SoundManager");
        object->addComponent<SoundManager>();
        EXPECT_EQ(SoundManager::musicController().MasterVolume(), 0.25f);
        EXPECT_EQ(SoundManager::musicController().defaultSource(), object);
    }
    EXPECT_EQ(SoundManager::Instance(), nullptr);  // the world took it
    SoundManager::resetForTests();
}

}  // namespace
