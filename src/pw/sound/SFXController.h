// The effects channel: fire-and-forget clips, kept in play order until they
// end or are stopped. Stepped once a frame by the sound manager.
#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "pw/sound/SFXClip.h"

namespace pw {

class SFXController {
public:
    explicit SFXController(eng::GameObject* defaultSource = nullptr);

    // Without a source object the default source is used. Delay 0 starts now.
    std::shared_ptr<SFXClip> Play(AudioClipPtr audioClip, eng::GameObject* source = nullptr,
                                  float volume = 1, float pitch = 1, bool loop = false,
                                  float delay = 0);
    // Started (its source holds the asset) and not yet gone.
    bool IsPlaying(const AudioClipPtr& audioClip) const;
    void Stop(const AudioClipPtr& audioClip);
    void StopAll();
    void Update(float deltaTime);

    float MasterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    bool Mute() const { return mute_; }
    void setMute(bool mute);

    std::vector<std::shared_ptr<SFXClip>>& CurrentClips() { return currentClips_; }
    void setCurrentClips(std::vector<std::shared_ptr<SFXClip>> clips) {
        currentClips_ = std::move(clips);
    }

    eng::GameObject* defaultSource() const { return defaultSource_.get(); }
    void setDefaultSource(eng::GameObject* source) { defaultSource_ = source; }
    // Lets go of every clip without touching their sources (the world is going).
    void forgetClips() { currentClips_.clear(); }

private:
    eng::Ref<eng::GameObject> defaultSource_;
    float masterVolume_ = 1.0f;
    bool mute_ = false;
    float unmutedVolume_ = 1.0f;
    std::vector<std::shared_ptr<SFXClip>> currentClips_;
};

}  // namespace pw
