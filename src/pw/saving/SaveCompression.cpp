#include "pw/saving/SaveCompression.h"

#include <sodium.h>
#include <zlib.h>

#include <array>
#include <cstddef>

namespace pw {
namespace {

constexpr int kChunk = 4096;
constexpr int kGzipWindow = 15 + 16;  // maximum window, gzip wrapper
// Save files are a few kilobytes; anything near this is not one of ours.
constexpr size_t kMaxInflated = 64u << 20;

Bytef* bytes(std::string_view s) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
}

}  // namespace

std::string base64Encode(std::string_view in) {
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    std::string out(sodium_base64_encoded_len(in.size(), variant), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(in.data()),
                      in.size(), variant);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string out(text.size() / 4 * 3 + 3, '\0');
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                          text.size(), " \t\r\n", &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

std::string compressText(std::string_view text) {
    z_stream zs{};
    // Only fails without memory; the empty result then fails to read back, loudly.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    zs.next_in = bytes(text);
    zs.avail_in = static_cast<uInt>(text.size());
    std::string gz;
    std::array<char, kChunk> buffer;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
        zs.avail_out = kChunk;
        rc = deflate(&zs, Z_FINISH);
        gz.append(buffer.data(), kChunk - zs.avail_out);
        if (rc == Z_STREAM_ERROR) break;
    }
    deflateEnd(&zs);
    return base64Encode(gz);
}

std::optional<std::string> decompressText(std::string_view base64) {
    std::optional<std::string> gz = base64Decode(base64);
    if (!gz || gz->empty()) return std::nullopt;
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindow) != Z_OK) return std::nullopt;
    zs.next_in = bytes(*gz);
    zs.avail_in = static_cast<uInt>(gz->size());
    std::string out;
    std::array<char, kChunk> buffer;
    int rc = Z_OK;
    while (rc == Z_OK && out.size() <= kMaxInflated) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
        zs.avail_out = kChunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buffer.data(), kChunk - zs.avail_out);
        // Input used up before the stream's end: the file was cut short.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)) {
            rc = Z_DATA_ERROR;
        }
    }
    // Bytes after the end of the stream mean this is not one gzip member of ours.
    const bool ok = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace pw
