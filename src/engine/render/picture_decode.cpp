/*
 * Turns encoded image bytes into tightly packed RGBA rows. The checks run from cheap to costly:
 * byte count, signature, decoding, then the decoded dimensions. Each failure leaves through
 * refuse(), which fills in the reason if the caller asked for one. SDL surfaces are freed by hand,
 * so every exit after decoding has to release the one it holds.
 */
#include "engine/render/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace eng {

bool looksLikePicture(std::string_view bytes) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
    auto startsWith = [&](const unsigned char* sig, std::size_t n) {
        return bytes.size() >= n && std::memcmp(bytes.data(), sig, n) == 0;
    };
    return startsWith(kPng, sizeof kPng) || startsWith(kJpeg, sizeof kJpeg);
}

std::optional<PictureData> decodePicture(std::string_view bytes, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<PictureData> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Checked first, which also keeps the cast to int below in range.
    if (bytes.size() > kMaxPictureBytes)
        return refuse(std::to_string(bytes.size()) + " bytes is too big for a picture");
    if (!looksLikePicture(bytes)) return refuse("not a PNG or JPEG picture");
    // The stream reads the caller's bytes in place, without a copy. The 1 passed to IMG_Load_RW
    // makes it close the stream, whether or not decoding succeeds.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!loaded) return refuse(std::string("undecodable: ") + IMG_GetError());
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > RuntimePictures::kMaxSide ||
        loaded->h > RuntimePictures::kMaxSide) {
        const std::string size = std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
        SDL_FreeSurface(loaded);
        return refuse(size + " is out of range for a picture");
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order of the machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return refuse(std::string("unconvertible: ") + SDL_GetError());
    PictureData out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Rows in a surface may be padded, making pitch larger than width * 4. Copying row by row
    // leaves the padding out.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4,
                    static_cast<const unsigned char*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace eng
