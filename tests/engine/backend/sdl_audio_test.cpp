/*
 * Checks that voices start and stop real mixer channels, using SDL's dummy driver. Clips come
 * either from a WAV file written by the test or from samples held in memory. A voice is given a
 * clip and played, and the backend is then asked by the voice's id whether it sounds. Scheduled
 * starts depend on a clock that the test moves by hand, followed by an update of the backend.
 */
#include "engine/backend/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_voice.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

// Half a second of a 16-bit mono tone.
std::vector<std::int16_t> tone() {
    // 11025 samples at 22050 per second last half a second. The ramp below repeats every 50
    // samples, about 441 times a second, and peaks at 49 * 400 = 19600, which fits in 16 bits.
    std::vector<std::int16_t> pcm(11025);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>((i % 50) * 400);
    return pcm;
}

void writeWav(const fs::path& file, const std::vector<std::int16_t>& pcm) {
    // Writes the value in the machine's own byte order, which matches the little-endian fields of
    // a WAV file on a little-endian machine.
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, 22050);
    // Bytes per second: 22050 samples of 2 bytes on one channel. This and the block size of 2
    // below must change along with the rate, width or channel count.
    u32(o, 44100);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// The dummy driver mixes without a sound card.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    // Runs once before the first test. The driver has to be chosen before SetUp opens the audio
    // device.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void SetUp() override {
        audio = std::make_unique<eng::SdlMixerAudio>(clock);
        // A fatal check in SetUp also skips the test body, so no test goes on without a working
        // device.
        ASSERT_TRUE(audio->available());
    }
    // Builds a clip that matches tone(): the sample count and rate here must agree with it.
    // Without samples the backend has only the path to load from; with an empty path it has only
    // the samples.
    std::shared_ptr<eng::AudioClip> clip(std::string path, bool withPcm) {
        auto c = std::make_shared<eng::AudioClip>();
        c->name = "beep";
        c->samples = 11025;
        c->frequency = 22050;
        c->channels = 1;
        c->path = std::move(path);
        if (withPcm) c->pcm = tone();
        return c;
    }
    test::TempDir tmp;
    fs::path dir = tmp.path();
    // Declared ahead of the backend that is built on it, so it outlives the backend.
    eng::AudioClock clock;
    std::unique_ptr<eng::SdlMixerAudio> audio;
};

TEST_F(SdlMixerAudioTest, PlaysFilesAndPcmUntilStopped) {
    fs::create_directories(dir);
    writeWav(dir / "beep.wav", tone());
    for (auto c : {clip((dir / "beep.wav").string(), false), clip("", true)}) {
        eng::AudioVoice voice(audio.get());
        voice.setClip(c);
        voice.setLoop(true);  // keeps sounding however slowly the test runs
        voice.play();
        EXPECT_TRUE(audio->sounding(voice.id())) << c->path;
        voice.stop();
        EXPECT_FALSE(audio->sounding(voice.id()));
    }
}

// Playing twice gives the warning once, so a sound triggered often can't flood the log. The
// message uses the clip's name, "beep", besides the path.
TEST_F(SdlMixerAudioTest, MissingFileIsSilentWithOneWarning) {
    eng::LogCapture log;
    eng::AudioVoice voice(audio.get());
    voice.setClip(clip((dir / "none.wav").string(), false));
    voice.play();
    voice.play();
    EXPECT_FALSE(audio->sounding(voice.id()));
    EXPECT_EQ(
        log.count("Sound file " + (dir / "none.wav").string() + " not found; beep stays silent"),
        1);
}

// The first update comes while the clock is still at 0, before the due time of 0.5, and must leave
// the voice silent. After the advance, a second update is what starts it.
TEST_F(SdlMixerAudioTest, ScheduledStartWaitsForTheClock) {
    eng::AudioVoice voice(audio.get());
    voice.setClip(clip("", true));
    voice.setLoop(true);
    voice.playScheduled(0.5);
    audio->update();
    EXPECT_FALSE(audio->sounding(voice.id()));
    clock.advance(0.5);
    audio->update();
    EXPECT_TRUE(audio->sounding(voice.id()));
}

TEST_F(SdlMixerAudioTest, AVoiceGoingAwayStopsItsSound) {
    // Kept outside the block so that the backend can still be asked about the voice after it is
    // destroyed.
    std::uint64_t id;
    {
        eng::AudioVoice voice(audio.get());
        voice.setClip(clip("", true));
        // Looping rules out that the sound simply reached its end, so the silence after the block
        // must come from the voice's destruction.
        voice.setLoop(true);
        voice.play();
        id = voice.id();
        EXPECT_TRUE(audio->sounding(id));
    }
    EXPECT_FALSE(audio->sounding(id));
}

}  // namespace
