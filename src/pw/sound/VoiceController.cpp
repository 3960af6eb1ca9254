/*
 * Enqueue builds a clip and appends it; Update steps the current clip, drops it once disposed and
 * promotes the next one, which gets its own first step in the following Update. Stop only
 * disposes, leaving Current_ set until the next Update retires it.
 */
#include "pw/sound/VoiceController.h"

#include <utility>

#include "engine/log.h"
#include "pw/sound/MuteRule.h"

namespace pw {

VoiceController::VoiceController(eng::GameObject* defaultSource) : defaultSource_(defaultSource) {}

std::shared_ptr<VoiceClip> VoiceController::Enqueue(AudioClipPtr audioClip, eng::GameObject* source,
                                                    float volume, float pitch, float delay) {
    if (!source) source = defaultSource_.get();
    if (!source) eng::Log::warning("[VoiceController] No object to play on; the line is silent");
    auto clip = std::make_shared<VoiceClip>(source, std::move(audioClip), volume, pitch, delay);
    Queue_.push_back(clip);
    return clip;
}

void VoiceController::Update(float deltaTime) {
    if (Current_) {
        // This copy keeps the clip alive if something called during its update replaces or clears
        // Current_.
        std::shared_ptr<VoiceClip> clip = Current_;
        clip->Update(deltaTime);
        if (clip->IsDisposed()) {
            if (Current_ == clip) Current_.reset();
            if (Queue_.empty()) OnVOEnd.raise();
        }
        // Read again because an OnVOEnd handler may have set a new current clip.
        if (Current_) return;
    }
    if (!Queue_.empty()) {
        Current_ = Queue_.front();
        Queue_.pop_front();
    }
}

void VoiceController::Stop() {
    if (Current_) Current_->Dispose();
}

void VoiceController::StopAll() {
    Stop();
    for (auto& clip : Queue_)
        clip->Dispose();
    Queue_.clear();
}

void VoiceController::setMasterVolume(float volume) {
    masterVolume_ = volume;
    // Queued clips are refreshed too, since one without a delay is already sounding.
    for (auto& clip : Queue_)
        clip->UpdateVolume();
    if (Current_) Current_->UpdateVolume();
}

void VoiceController::setMute(bool mute) {
    if (auto volume = applyMute(mute_, unmutedVolume_, masterVolume_, mute))
        setMasterVolume(*volume);
}

}  // namespace pw
