// The music channel: a queue of loop sections, each a ring of clips played
// gaplessly on the audio clock. The next clip is always scheduled to start
// exactly when the current one ends (baseScheduledTime); a channel starting
// from silence begins half a second after the request. Fades and pitch
// shifts run as routines on the sound manager's object, so they outlive the
// screen that asked for them.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "pw/sound/LoopSection.h"
#include "pw/sound/MusicClip.h"

namespace pw {

class MusicController {
public:
    static constexpr double kStartLead = 0.5;  // seconds ahead of a start from silence

    // `routineHost` runs the fades; without one they log and finish at once.
    explicit MusicController(eng::GameObject* defaultSource = nullptr,
                             eng::Component* routineHost = nullptr);

    // One clip is doubled (two sources), so one can be scheduled while the other plays.
    void Enqueue(const std::vector<AudioClipPtr>& audioClips, eng::GameObject* source = nullptr,
                 float volume = 1, float pitch = 1, float delay = 0);
    void Update();
    void Stop();
    void StopAll();
    bool IsPlaying() const { return Current_ != nullptr || !Queue_.empty(); }

    void FadeVolume(float toVolume, float time, std::function<void()> onComplete = nullptr);
    void FadeIn(float time, std::function<void()> onComplete = nullptr);
    void ShiftPitch(float toPitch, float time, std::function<void()> onComplete = nullptr);

    float MasterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    bool Mute() const { return mute_; }
    void setMute(bool mute);

    const std::shared_ptr<MusicClip>& Current() const { return Current_; }
    void setCurrent(std::shared_ptr<MusicClip> clip) { Current_ = std::move(clip); }
    std::deque<std::shared_ptr<LoopSection>>& Queue() { return Queue_; }
    const std::shared_ptr<LoopSection>& currentSection() const { return currentSection_; }
    double baseScheduledTime() const { return baseScheduledTime_; }

    eng::GameObject* defaultSource() const { return defaultSource_.get(); }
    void attach(eng::GameObject* defaultSource, eng::Component* routineHost);
    // Lets go of every clip without touching their sources (the world is going).
    void forgetClips();

private:
    void schedule(MusicClip& clip);
    void scheduleFollower();
    eng::Routine fadeRoutine(float toVolume, float time, std::function<void()> onComplete);
    eng::Routine pitchRoutine(float toPitch, float time, std::function<void()> onComplete);
    float frameTime() const;

    eng::Ref<eng::GameObject> defaultSource_;
    eng::Ref<eng::Component> routineHost_;
    double baseScheduledTime_ = -1;
    float masterVolume_ = 0.5f;
    bool mute_ = false;
    float unmutedVolume_ = 0.5f;
    std::shared_ptr<MusicClip> Current_;
    std::shared_ptr<LoopSection> currentSection_;
    std::deque<std::shared_ptr<LoopSection>> Queue_;
};

}  // namespace pw
