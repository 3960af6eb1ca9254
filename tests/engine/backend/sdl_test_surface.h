// A software renderer drawing into a memory surface: painter and
// screenshot tests run without a display.
#pragma once

#include <SDL.h>

#include "engine/math.h"

namespace sdl_test {

struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

class Surface {
public:
    Surface(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        SDL_RenderSetLogicalSize(renderer_, w, h);
    }
    ~Surface() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Top-left origin, as SDL stores it.
    Pixel at(int x, int y) {
        SDL_RenderFlush(renderer_);
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

}  // namespace sdl_test
