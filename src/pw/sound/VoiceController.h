// The voice channel: spoken clips in a first-in-first-out queue. The queue
// orders who is watched for the end, whose delay counts and who reports
// completion; a clip given no delay still starts at once when enqueued.
// Each step retires at most one clip and makes at most one current.
#pragma once

#include <deque>
#include <memory>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "pw/sound/VoiceClip.h"

namespace pw {

class VoiceController {
public:
    explicit VoiceController(eng::GameObject* defaultSource = nullptr);

    std::shared_ptr<VoiceClip> Enqueue(AudioClipPtr audioClip, eng::GameObject* source = nullptr,
                                       float volume = 1, float pitch = 1, float delay = 0);
    void Update(float deltaTime);
    void Stop();
    void StopAll();
    bool IsPlaying() const { return Current_ != nullptr || !Queue_.empty(); }

    float MasterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    bool Mute() const { return mute_; }
    void setMute(bool mute);

    // Declared beside OnVOEnd; nothing raises it.
    eng::Event<> OnVOStart;
    // The current clip ended and nothing is queued.
    eng::Event<> OnVOEnd;

    const std::shared_ptr<VoiceClip>& Current() const { return Current_; }
    void setCurrent(std::shared_ptr<VoiceClip> clip) { Current_ = std::move(clip); }
    std::deque<std::shared_ptr<VoiceClip>>& Queue() { return Queue_; }

    eng::GameObject* defaultSource() const { return defaultSource_.get(); }
    void setDefaultSource(eng::GameObject* source) { defaultSource_ = source; }
    void forgetClips() {
        Current_.reset();
        Queue_.clear();
    }

private:
    eng::Ref<eng::GameObject> defaultSource_;
    float masterVolume_ = 1.0f;
    bool mute_ = false;
    float unmutedVolume_ = 1.0f;
    std::shared_ptr<VoiceClip> Current_;
    std::deque<std::shared_ptr<VoiceClip>> Queue_;
};

}  // namespace pw
