// The sound system's owner: a component on one persistent object holding
// the global volume and mute and the three channels (effects, music,
// voice), which it steps once a frame in that order.
//
// The channels are class-wide and exist from their first use; the first
// manager created attaches its object to them as their default source and
// as the host of the music fades. Settings made before that (the shell sets
// the music volume on its first frame) carry over.
#pragma once

#include "pw/sound/MusicController.h"
#include "pw/sound/SFXController.h"
#include "pw/sound/SingletonComponent.h"
#include "pw/sound/VoiceController.h"

namespace pw {

class SoundManager : public SingletonComponent<SoundManager> {
public:
    // Before the audio sources' own late step, after the game's updates.
    static constexpr int kExecutionOrder = 900;

    void awake() override;
    void update() override;
    ~SoundManager() override;

    static float MasterVolume() { return masterVolume_; }
    // Every channel re-applies its own volume so that every live clip follows.
    static void setMasterVolume(float volume);
    static bool Mute() { return mute_; }
    static void setMute(bool mute);

    static pw::SFXController& sfxController();
    static pw::MusicController& musicController();
    static pw::VoiceController& voiceController();
    // True once a manager has attached itself to the channels.
    static bool channelsReady() { return Instance() != nullptr; }

    // Fresh channels and volumes; stops the live manager's fades first.
    static void resetForTests();

private:
    static inline float masterVolume_ = 1.0f;
    static inline bool mute_ = false;
    static inline float unmutedVolume_ = 1.0f;
};

}  // namespace pw
