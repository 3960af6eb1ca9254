// The bytes of a small PNG file, for tests whose pictures arrive as a
// reply's body: w x h pixels, red growing to the right, green downwards.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace test {

inline std::string pngBytes(int w, int h) {
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = static_cast<Uint8*>(img->pixels) + y * img->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 40);
            p[1] = static_cast<Uint8>(y * 40);
            p[2] = 7;
            p[3] = 255;
        }
    std::string out(1 << 16, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    IMG_SavePNG_RW(img, rw, 0);
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(img);
    return out;
}

}  // namespace test
