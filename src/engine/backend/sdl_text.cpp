#include "engine/backend/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.h"
#include "engine/math.h"

namespace eng {

SdlText::SdlText(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontPath_, ec)) {
        Log::warning("Font " + fontPath_ + " not found; text is not drawn");
        return;
    }
    if (TTF_Init() != 0) {
        Log::warning(std::string("SDL_ttf failed to start: ") + TTF_GetError() +
                     "; text is not drawn");
        return;
    }
    ttfStarted_ = fontOk_ = true;
}

SdlText::~SdlText() {
    for (auto& [key, e] : cache_)
        SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* SdlText::font(int size, int alignment) {
    auto key = std::make_pair(size, alignment);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
    if (!f) {
        Log::warning("Font " + fontPath_ + " failed to open: " + TTF_GetError());
        fontOk_ = false;
    } else {
        TTF_SetFontWrappedAlign(f, alignment == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                   : alignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT);
    }
    fonts_[key] = f;
    return f;
}

SdlText::Entry* SdlText::rendered(const std::string& text, int size, int alignment, int wrap) {
    std::string key = std::to_string(size) + '/' + std::to_string(alignment) + '/' +
                      std::to_string(wrap) + '/' + text;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.used = true;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry& e = cache_[key];
    e.used = true;
    TTF_Font* f = font(size, alignment);
    if (!f) return nullptr;
    // White glyphs; the vertex colour tints them.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                    static_cast<Uint32>(wrap));
    if (!s) return nullptr;
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e.texture ? &e : nullptr;
}

void SdlText::draw(const SDL_FPoint q[4], const std::string& text, float size, int alignment,
                   const Color& color) {
    if (!fontOk_ || text.empty() || size <= 0) return;
    // The quad's own frame, so rotated labels stay rotated.
    SDL_FPoint ux{q[1].x - q[0].x, q[1].y - q[0].y}, vy{q[3].x - q[0].x, q[3].y - q[0].y};
    float w = std::hypot(ux.x, ux.y), h = std::hypot(vy.x, vy.y);
    if (w > 0.5f)
        ux = {ux.x / w, ux.y / w};
    else
        ux = {1, 0};
    if (h > 0.5f)
        vy = {vy.x / h, vy.y / h};
    else
        vy = {0, 1};

    int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    int wrap = w >= px ? static_cast<int>(w) : 0;
    Entry* e = rendered(text, px, alignment, wrap);
    if (!e) return;

    float tw = static_cast<float>(e->width), th = static_cast<float>(e->height);
    float x0 = alignment == 1 ? (w - tw) / 2 : alignment == 2 ? w - tw : 0;
    float y0 = (h - th) / 2;
    auto at = [&](float x, float y) {
        return SDL_FPoint{q[0].x + ux.x * x + vy.x * y, q[0].y + ux.y * x + vy.y * y};
    };
    SDL_Color c{
        static_cast<Uint8>(clamp01(color.r) * 255), static_cast<Uint8>(clamp01(color.g) * 255),
        static_cast<Uint8>(clamp01(color.b) * 255), static_cast<Uint8>(clamp01(color.a) * 255)};
    SDL_Vertex v[4] = {
        {at(x0, y0), c, {0, 0}},
        {at(x0 + tw, y0), c, {1, 0}},
        {at(x0 + tw, y0 + th), c, {1, 1}},
        {at(x0, y0 + th), c, {0, 1}},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, e->texture, v, 4, idx, 6);
}

void SdlText::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace eng
