/*
 * Reads just enough of a file's header to learn an image's pixel size or a sound's format and
 * length; pixels and samples are not read. Both readers build their integers byte by byte, so the
 * host's byte order does not matter. They write to the output only on success, so a failed call
 * leaves the caller's value as it was.
 */
#include "engine/assets/media_info.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/log.h"

namespace eng {
namespace {

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A file that ends early gives fewer bytes than asked for, which counts as failure.
bool readBytes(std::ifstream& in, unsigned char* buf, size_t n) {
    in.read(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

}  // namespace

bool readPngSize(const std::filesystem::path& file, ImageSize& out) {
    // Signature, then the IHDR chunk, which must come first: width and height at bytes 16..23.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in || !readBytes(in, head.data(), head.size()) ||
        std::memcmp(head.data(), kSignature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        Log::warning("Not a PNG image: " + file.string());
        return false;
    }
    // PNG stores its integers big-endian, unlike the little-endian fields of a WAV file.
    std::uint32_t w = be32(head.data() + 16), h = be32(head.data() + 20);
    // The upper limit of 65536 also guarantees that both values fit the int casts below.
    if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16)) {
        Log::warning("PNG image has an impossible size: " + file.string());
        return false;
    }
    out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

bool readWavFormat(const std::filesystem::path& file, WavFormat& out) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in || !readBytes(in, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        Log::warning("Not a WAV file: " + file.string());
        return false;
    }
    // These stay zero until a format chunk is read, so a data chunk that comes first yields a
    // frame size of 0 and ends in the warning.
    int channels = 0, rate = 0, bits = 0;
    // Walk the chunks: "fmt " must come before "data"; others are skipped.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!readBytes(in, chunk, 8)) break;
        std::uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!readBytes(in, fmt, 16)) break;
            channels = le16(fmt + 2);
            rate = static_cast<int>(le32(fmt + 4));
            bits = le16(fmt + 14);
            // Sixteen bytes are already consumed, so only the rest is skipped: a format chunk of
            // 18 bytes leaves 2.
            size -= 16;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Bits round up to whole bytes. Two channels of 16 bits make 2 * 2 = 4 bytes a frame,
            // so 176400 bytes of data are 44100 samples per channel.
            int frameBytes = channels * ((bits + 7) / 8);
            if (frameBytes <= 0 || rate <= 0) break;
            out = {channels, rate,
                   static_cast<long long>(size / static_cast<std::uint32_t>(frameBytes))};
            return true;
        }
        // Chunks are padded to an even size.
        in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        if (!in) break;
    }
    Log::warning("WAV file has no usable format and data chunks: " + file.string());
    return false;
}

}  // namespace eng
