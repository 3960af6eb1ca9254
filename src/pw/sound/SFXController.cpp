/*
 * Creates effect clips and holds them in a list until a step finds them disposed. Stop and StopAll
 * only dispose; removal is left to Update, so a stopped clip stays listed until then. Stopping
 * does not run a clip's completion callback, which belongs to a clip that ends by itself.
 */
#include "pw/sound/SFXController.h"

#include <utility>

#include "engine/log.h"
#include "pw/sound/MuteRule.h"

namespace pw {

namespace {

bool holds(const SoundClip& clip, const AudioClipPtr& audioClip) {
    eng::AudioSource* source = clip.AudioSource();
    // Compares the asset object itself, and only Play puts it on the source, so a clip still in
    // its delay matches nothing. A null asset never matches.
    return source && source->clip() && source->clip() == audioClip;
}

}  // namespace

SFXController::SFXController(eng::GameObject* defaultSource) : defaultSource_(defaultSource) {}

std::shared_ptr<SFXClip> SFXController::Play(AudioClipPtr audioClip, eng::GameObject* source,
                                             float volume, float pitch, bool loop, float delay) {
    if (!source) source = defaultSource_.get();
    if (!source) eng::Log::warning("[SFXController] No object to play on; the effect is silent");
    auto clip = std::make_shared<SFXClip>(source, std::move(audioClip), volume, pitch, loop, delay);
    currentClips_.push_back(clip);
    return clip;
}

bool SFXController::IsPlaying(const AudioClipPtr& audioClip) const {
    for (const auto& clip : currentClips_)
        if (holds(*clip, audioClip)) return true;
    return false;
}

void SFXController::Stop(const AudioClipPtr& audioClip) {
    for (auto clip : currentClips_)
        if (holds(*clip, audioClip)) clip->Dispose();
}

void SFXController::StopAll() {
    for (auto clip : currentClips_)
        clip->Dispose();
}

void SFXController::Update(float deltaTime) {
    // Last to first, so that removal keeps the walk valid.
    for (std::size_t i = currentClips_.size(); i-- > 0;) {
        // Clips added by a callback land behind the walk and get their first step in the next
        // Update.
        std::shared_ptr<SFXClip> clip = currentClips_[i];
        clip->Update(deltaTime);
        // A callback may have changed the list; find the clip again.
        if (clip->IsDisposed() && i < currentClips_.size() && currentClips_[i] == clip)
            currentClips_.erase(currentClips_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SFXController::setMasterVolume(float volume) {
    // Stored before the loop, because UpdateVolume reads it back through SFXClip::InheritedVolume.
    masterVolume_ = volume;
    for (auto& clip : currentClips_)
        clip->UpdateVolume();
}

void SFXController::setMute(bool mute) {
    if (auto volume = applyMute(mute_, unmutedVolume_, masterVolume_, mute))
        setMasterVolume(*volume);
}

}  // namespace pw
