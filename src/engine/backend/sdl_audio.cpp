/*
 * Plays each voice on a mixer channel and keeps two tables in step: voices by id, and the owning
 * voice id for each channel. onPlay records a voice and starts it if its time has come; otherwise
 * update starts it later. A channel can pass to a new voice once its sound ends, so code that
 * touches a channel first checks that the voice still owns it. Loaded chunks are cached until the
 * destructor or until their clip is replaced. Without a device no voice is recorded, so the other
 * calls find nothing to do.
 */
#include "engine/backend/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/audio_voice.h"
#include "engine/log.h"

namespace eng {
namespace {
// The channel count doubles when all are busy: 32, 64, 128, 256.
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;
}  // namespace

SdlMixerAudio::SdlMixerAudio(const AudioClock& clock) : clock_(clock) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    if (Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("No sound device (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // The device may differ from what was asked for; pcmChunk converts to the values read here.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    // One entry per allocated channel, and 0 means no owner. The size has to follow the mixer's
    // channel count, because channel numbers index it.
    owners_.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), 0);
    open_ = true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // Playback stops before the chunks are freed, as the mixer would otherwise still be reading
    // them.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : files_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [key, pcm] : pcm_)
        if (pcm) Mix_FreeChunk(pcm->chunk);  // a clip without samples leaves an empty slot
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudio::mixerVolume(const AudioVoice& voice) {
    // Scales to the mixer's 0 to 128 and rounds: 0.7 gives 89.6 + 0.5, cut to 90.
    return voice.mute() ? 0 : static_cast<int>(voice.volume() * MIX_MAX_VOLUME + 0.5f);
}

Mix_Chunk* SdlMixerAudio::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return nullptr;
    if (clip->path.empty()) return pcmChunk(clip);
    auto it = files_.find(clip->path);
    if (it != files_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(clip->path, ec))
        Log::warning("Sound file " + clip->path + " not found; " + clip->name + " stays silent");
    else if (!(chunk = Mix_LoadWAV(clip->path.c_str())))
        Log::warning("Sound file " + clip->path + " failed to load (" + Mix_GetError() + "); " +
                     clip->name + " stays silent");
    // A null is stored too, so a missing file is looked up and warned about once, not at each
    // play.
    files_[clip->path] = chunk;
    return chunk;
}

Mix_Chunk* SdlMixerAudio::pcmChunk(const std::shared_ptr<const AudioClip>& clip) {
    auto& slot = pcm_[clip.get()];
    // The key is a bare address, which a later clip can reuse; the weak pointer proves that the
    // slot was made for this very clip.
    if (slot && slot->clip.lock() == clip) return slot->chunk;
    if (slot) Mix_FreeChunk(slot->chunk);  // a new clip at a freed clip's address
    slot.reset();
    if (clip->pcm.empty() || clip->channels <= 0 || clip->frequency <= 0) return nullptr;

    // Converted once to the device's format; the mixer plays it as is.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->frequency,
                          format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::warning("Sound " + clip->name + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    auto entry = std::make_unique<PcmChunk>();
    entry->clip = clip;
    cvt.len = static_cast<int>(clip->pcm.size() * sizeof(std::int16_t));
    // SDL converts in place and needs room for the largest stage: 2000 bytes with a len_mult of 4
    // take 8000.
    entry->buffer.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    SDL_memcpy(entry->buffer.data(), clip->pcm.data(), static_cast<size_t>(cvt.len));
    cvt.buf = entry->buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    // The mixer does not copy these bytes, so the buffer lives in the same entry as the chunk and
    // must not be resized afterwards.
    entry->chunk = Mix_QuickLoad_RAW(entry->buffer.data(),
                                     static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (!entry->chunk) return nullptr;
    slot = std::move(entry);
    return slot->chunk;
}

bool SdlMixerAudio::start(std::uint64_t id, Voice& v) {
    int ch = Mix_PlayChannel(-1, v.chunk, v.loop ? -1 : 0);
    if (ch < 0 && static_cast<int>(owners_.size()) < kMaxChannels) {
        owners_.resize(
            static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(owners_.size()) * 2)), 0);
        ch = Mix_PlayChannel(-1, v.chunk, v.loop ? -1 : 0);
    }
    if (ch < 0) {
        Log::warning("All sound channels are busy; a sound was dropped");
        return false;
    }
    // A channel keeps the volume of its last sound, so it is set at every start.
    Mix_Volume(ch, v.volume);
    owners_[static_cast<size_t>(ch)] = id;
    v.channel = ch;
    return true;
}

void SdlMixerAudio::onPlay(const AudioVoice& voice) {
    if (!open_) return;
    onStop(voice);  // playing again restarts
    Mix_Chunk* chunk = chunkFor(voice.clip());
    if (!chunk) return;
    // A voice with no scheduled start gets the present time and so starts within this call. One
    // with a later start keeps channel -1 until update picks it up.
    Voice v{chunk, -1, voice.scheduledStart().value_or(clock_.now()), mixerVolume(voice),
            voice.loop()};
    auto& slot = voices_[voice.id()] = v;
    if (slot.startAt <= clock_.now() && !start(voice.id(), slot)) voices_.erase(voice.id());
}

void SdlMixerAudio::onStop(const AudioVoice& voice) {
    auto it = voices_.find(voice.id());
    if (it == voices_.end()) return;
    int ch = it->second.channel;
    // The channel may have finished and been given to another voice since.
    if (ch >= 0 && owners_[static_cast<size_t>(ch)] == voice.id()) {
        Mix_HaltChannel(ch);
        owners_[static_cast<size_t>(ch)] = 0;
    }
    voices_.erase(it);
}

void SdlMixerAudio::onChange(const AudioVoice& voice) {
    auto it = voices_.find(voice.id());
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // Stored even while the voice waits, so that start() later uses the newest volume. Clip, loop
    // and start time are not read again here.
    v.volume = mixerVolume(voice);
    if (v.channel >= 0 && owners_[static_cast<size_t>(v.channel)] == voice.id())
        Mix_Volume(v.channel, v.volume);
}

void SdlMixerAudio::update() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Only a waiting voice that is due and finds no channel is dropped; the test order keeps
        // start() from running on the others.
        bool dropped = v.channel < 0 && v.startAt <= clock_.now() && !start(it->first, v);
        it = dropped ? voices_.erase(it) : std::next(it);
    }
}

bool SdlMixerAudio::sounding(std::uint64_t voiceId) const {
    auto it = voices_.find(voiceId);
    if (it == voices_.end() || it->second.channel < 0) return false;
    int ch = it->second.channel;
    return owners_[static_cast<size_t>(ch)] == voiceId && Mix_Playing(ch) != 0;
}

void SdlMixerAudio::setPaused(bool paused) {
    if (paused_ == paused) return;
    // Remembered even without a device, so paused() still answers correctly.
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace eng
