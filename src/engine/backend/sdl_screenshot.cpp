/*
 * Reads the renderer's whole output back into a 32-bit surface and writes it as a PNG, returning
 * true only when both the read and the save succeed. The logical size is switched off just for the
 * read and put back whether or not it worked.
 */
#include "engine/backend/sdl_screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/log.h"

namespace eng {

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    auto failed = [&](const std::string& why) {
        Log::error("Screenshot " + path + " failed: " + why);
        return false;
    };
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return failed(SDL_GetError());
    // A folder that cannot be created is not reported here; it shows up as a failed save below.
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    // The logical size narrows reads to the letterboxed viewport; read the whole output.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels,
                                        s->pitch) == 0;
    // Taken now, before the next SDL call can replace the message.
    std::string error = ok ? "" : SDL_GetError();
    SDL_RenderSetLogicalSize(renderer, lw, lh);
    if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
        ok = false;
        error = IMG_GetError();
    }
    SDL_FreeSurface(s);
    if (!ok) return failed(error);
    Log::info("Screenshot saved to " + path);
    return true;
}

}  // namespace eng
