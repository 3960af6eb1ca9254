// The shipped sounds themselves: real, small, short and audible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/source_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path assets() {
    return fs::path(std::string(eng::SourceDir())) / "assets";
}

struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
    // Samples of all channels would sit in one list, so this holds for mono, which the tests check
    // separately.
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
    double peak() const {
        int top = 0;
        for (std::int16_t s : samples)
            top = std::max(top, std::abs(int(s)));
        // Scales to 1.0 at 32767; a sample of -32768 gives slightly more than 1.
        return top / 32767.0;
    }
};

// Walks the chunks of a RIFF file and fills out from the format and data chunks, skipping others.
// Returns false for a missing or short file, a wrong header, a chunk longer than the rest of the
// file, or when no rate or samples were found; out may then be partly filled.
bool readWav(const fs::path& path, Wav& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Little-endian: reads from the highest byte down, so the hex bytes 22 56 00 00 become 0x5622,
    // which is 22050.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k)
            v = (v << 8) | std::uint8_t(bytes[at + k]);
        return v;
    };
    auto u16 = [&](std::size_t at) { return std::uint16_t(u32(at) & 0xffff); };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 8, 4) != "WAVE")
        return false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const std::uint32_t size = u32(at + 4);
        if (at + 8 + size > bytes.size()) return false;
        if (id == "fmt ") {
            // Offsets count from the chunk's start: 8 bytes of id and size, then channels at 2,
            // rate at 4 and bits at 14 of the body.
            out.channels = u16(at + 10);
            out.rate = int(u32(at + 12));
            out.bits = u16(at + 22);
        } else if (id == "data") {
            // Takes the data as 16-bit whatever the format chunk says; expectSmallAndAudible
            // checks the bits afterwards.
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = std::int16_t(u16(at + 8 + 2 * i));
        }
        // Chunks are padded to an even length that the size leaves out: a size of 5 advances by
        // 14.
        at += 8 + size + (size & 1);
    }
    return out.rate > 0 && !out.samples.empty();
}

// Button clicks and ticks: heard on every tap, so they stay very short.
const std::set<std::string> kClicks = {"sfx_ui_click_open", "sfx_ui_click_close",
                                       "sfx_ui_page_back",  "sfx_ui_page_forward",
                                       "sfx_profile_cycle", "sfx_countdown"};

void expectSmallAndAudible(const Wav& w, const std::string& name) {
    EXPECT_EQ(w.channels, 1) << name;
    EXPECT_EQ(w.rate, 22050) << name;
    EXPECT_EQ(w.bits, 16) << name;
    EXPECT_GT(w.peak(), 0.2) << name << " is (nearly) silent";
    EXPECT_LT(w.peak(), 0.95) << name << " clips";
}

TEST(ShippedSounds, EveryManifestClipIsAShortAudibleMonoWav) {
    std::ifstream in(assets() / "Resources/Data/SoundManifest.json");
    // Parsing without exceptions yields a discarded value for bad JSON, which the is_object check
    // then catches.
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(manifest.is_object());
    // A set, so a clip named by several fields is checked once.
    std::set<std::string> names;
    for (const auto& [field, value] : manifest.items()) {
        if (value.is_string()) names.insert(value.get<std::string>());
        if (value.is_array())
            for (const auto& v : value)
                names.insert(v.get<std::string>());
    }
    ASSERT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        const fs::path audio = assets() / "Resources/Audio";
        // A length record beside the file would override what the file says.
        EXPECT_FALSE(fs::exists(audio / (name + ".clip.json"))) << name;
        Wav w;
        ASSERT_TRUE(readWav(audio / (name + ".wav"), w)) << name;
        expectSmallAndAudible(w, name);
        // At 22050 samples a second, 0.15 s is about 3307 samples and the 0.04 s floor is 882.
        EXPECT_LT(w.seconds(), kClicks.count(name) ? 0.15 : 1.0) << name;
        EXPECT_GT(w.seconds(), 0.04) << name;
    }
}

TEST(ShippedSounds, MusicLoopsLastEightToSixteenSecondsAndJoinWithoutASeam) {
    const fs::path loops[] = {
        assets() / "AssetBundles/screens/logosscreen/music_intro.wav",
        assets() / "Resources/Audio/music_hub.wav",
        assets() / "Resources/Audio/music_gameplay.wav",
        assets() / "Resources/Audio/music_results.wav",
    };
    for (const fs::path& path : loops) {
        const std::string name = path.filename().string();
        Wav w;
        ASSERT_TRUE(readWav(path, w)) << name;
        expectSmallAndAudible(w, name);
        EXPECT_GE(w.seconds(), 8.0) << name;
        EXPECT_LE(w.seconds(), 16.0) << name;
        // The jump from the last sample back to the first is no larger than
        // the loop's own steps from one sample to the next.
        int largestStep = 0;
        // The samples widen to int before subtracting, so a jump from -32768 to 32767 gives 65535
        // without wrapping.
        for (std::size_t i = 1; i < w.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(w.samples[i] - w.samples[i - 1]));
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), largestStep) << name;
    }
}

}  // namespace
