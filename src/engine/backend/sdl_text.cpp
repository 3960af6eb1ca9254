/*
 * Renders a string to a white texture, caches it by text and layout, and draws it tinted into a
 * quad that may be rotated. draw asks rendered for the glyphs, rendered asks font for an open
 * face, and blit then chooses between a copy through the kept sprites and two textured triangles.
 * endFrame belongs after a frame's drawing, since its sweep frees the strings no longer in use.
 * The SdlScaledSprites, when given, must outlive this object, because dropping a string calls into
 * it.
 */
#include "engine/backend/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/backend/sdl_scaled_sprites.h"
#include "engine/log.h"

namespace eng {
namespace {

// The error_code overload makes an unreadable path count as false instead of throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Channels are clamped, then cut rather than rounded: 0.5 gives 127.5 and becomes 127.
SDL_Color bytes(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(clamp01(v) * 255); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::string bodyPath, std::string titlePath,
                 SdlScaledSprites* scaled)
    : renderer_(renderer), scaled_(scaled), paths_{std::move(bodyPath), std::move(titlePath)} {
    // Checked before TTF_Init, so without a body face ttfStarted_ stays false and the destructor
    // skips TTF_Quit.
    if (!isFile(paths_[0])) {
        Log::warning("Font " + paths_[0] + " not found; text is not drawn");
        return;
    }
    if (TTF_Init() != 0) {
        Log::warning(std::string("SDL_ttf failed to start: ") + TTF_GetError() +
                     "; text is not drawn");
        return;
    }
    ttfStarted_ = fontOk_ = true;
    titleOk_ = isFile(paths_[1]);
    if (!paths_[1].empty() && !titleOk_)
        Log::warning("Title font " + paths_[1] + " not found; titles use " + paths_[0]);
}

// Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
SdlText::~SdlText() {
    for (auto& [key, e] : cache_)
        drop(e);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* SdlText::font(int face, int size, int alignment, int outline) {
    if (face == 1 && !titleOk_) face = 0;
    // Alignment and outline are state set on the TTF_Font itself, so each combination gets its own
    // font object and none has to be switched back.
    auto key = std::make_tuple(face, size, alignment, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = paths_[face];
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        Log::warning("Font " + path + " failed to open: " + TTF_GetError());
        if (face == 0)
            fontOk_ = false;
        else
            titleOk_ = false;
    } else {
        TTF_SetFontWrappedAlign(f, alignment == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                   : alignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A null is stored too, so a font that failed to open is tried and logged once per key.
    fonts_[key] = f;
    return f;
}

SdlText::Entry* SdlText::rendered(const std::string& text, int face, int size, int alignment,
                                  int wrap, int outline) {
    // The text goes last, so slashes or digits in it cannot be mistaken for the numbers before it:
    // "Hi" in the body face at 24, centred, wrapped at 200, gives 0/24/1/200/0/Hi.
    std::string key = std::to_string(face) + '/' + std::to_string(size) + '/' +
                      std::to_string(alignment) + '/' + std::to_string(wrap) + '/' +
                      std::to_string(outline) + '/' + text;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.used = true;
        return it->second.texture ? &it->second : nullptr;
    }
    // The entry exists before rendering is tried, so a failure is remembered as a null texture and
    // not retried while the string stays in use. References into an unordered_map survive later
    // inserts, which lets draw hold the glyphs while it asks for the outline.
    Entry& e = cache_[key];
    e.used = true;
    TTF_Font* f = font(face, size, alignment, outline);
    if (!f) return nullptr;
    // White glyphs; the vertex colour tints them.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                    static_cast<Uint32>(wrap));
    if (!s) return nullptr;
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    if (scaled_ && e.texture)
        e.pixels = s;
    else
        SDL_FreeSurface(s);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e.texture ? &e : nullptr;
}

void SdlText::drop(Entry& e) {
    // The kept sprites are keyed by the surface's address, so they must forget it before it is
    // freed; a later surface could get the same address.
    if (e.pixels) {
        scaled_->forget(e.pixels);
        SDL_FreeSurface(e.pixels);
        e.pixels = nullptr;
    }
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
}

void SdlText::copy(const Entry& e, float x, float y, const Color& tint) {
    SDL_FRect to{x, y, static_cast<float>(e.width), static_cast<float>(e.height)};
    scaled_->copy(e.texture, e.pixels, {0, 0, e.width, e.height}, to, bytes(tint));
}

void SdlText::draw(const SDL_FPoint q[4], const std::string& text, float size, int alignment,
                   const Color& color, const TextStyle& style) {
    if (!fontOk_ || text.empty() || size <= 0) return;
    // The quad's own frame, so rotated labels stay rotated.
    SDL_FPoint ux{q[1].x - q[0].x, q[1].y - q[0].y}, vy{q[3].x - q[0].x, q[3].y - q[0].y};
    float w = std::hypot(ux.x, ux.y), h = std::hypot(vy.x, vy.y);
    // A side of half a pixel or less gives no dependable direction and could divide by zero, so
    // the plain axis stands in.
    if (w > 0.5f)
        ux = {ux.x / w, ux.y / w};
    else
        ux = {1, 0};
    if (h > 0.5f)
        vy = {vy.x / h, vy.y / h};
    else
        vy = {0, 1};

    const int face = style.title ? 1 : 0;
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    // A box narrower than one font size is not used for wrapping; 0 makes SDL_ttf break only at
    // newlines. At size 24, a width of 200.7 wraps at 200 and a width of 10 does not wrap.
    int wrap = w >= px ? static_cast<int>(w) : 0;
    Entry* e = rendered(text, face, px, alignment, wrap, 0);
    if (!e) return;

    float tw = static_cast<float>(e->width), th = static_cast<float>(e->height);
    // In a box 200 wide, text 120 wide starts at 40 when centred and at 80 when right-aligned.
    // Text larger than the box gives a negative start and spills over.
    float x0 = alignment == 1 ? (w - tw) / 2 : alignment == 2 ? w - tw : 0;
    float y0 = (h - th) / 2;
    auto at = [&](float x, float y) {
        return SDL_FPoint{q[0].x + ux.x * x + vy.x * y, q[0].y + ux.y * x + vy.y * y};
    };
    // Only an unrotated, unmirrored quad can be copied as a plain rect; the others need the
    // triangles.
    const bool upright = ux.y == 0 && vy.x == 0 && ux.x > 0 && vy.y > 0;
    auto blit = [&](const Entry& g, float x, float y, const Color& tint) {
        if (upright && g.pixels) {
            SDL_FPoint o = at(x, y);
            copy(g, o.x, o.y, tint);
            return;
        }
        SDL_Color c = bytes(tint);
        float gw = static_cast<float>(g.width), gh = static_cast<float>(g.height);
        SDL_Vertex v[4] = {
            {at(x, y), c, {0, 0}},
            {at(x + gw, y), c, {1, 0}},
            {at(x + gw, y + gh), c, {1, 1}},
            {at(x, y + gh), c, {0, 1}},
        };
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        // Meshes take their tint from the vertices; a copy may have left one.
        SDL_SetTextureColorMod(g.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(g.texture, 255);
        SDL_RenderGeometry(renderer_, g.texture, v, 4, idx, 6);
    };
    const int outline = style.outline.a > 0
                            ? std::clamp(static_cast<int>(std::lround(style.outlineWidth)), 0, 16)
                            : 0;
    // Outlined glyphs are rendered `outline` pixels larger on every side.
    Entry* ring = outline > 0 ? rendered(text, face, px, alignment, wrap, outline) : nullptr;
    // With an outline the shadow is cast from the wider ring, so it matches the whole silhouette.
    // Shadow, ring and glyphs are drawn in that order, each over the last, and the text's alpha
    // fades all three together.
    if (style.shadow.a > 0) {
        Color shadow = style.shadow;
        shadow.a *= color.a;
        if (ring)
            blit(*ring, x0 - outline + style.shadowOffset.x, y0 - outline + style.shadowOffset.y,
                 shadow);
        else
            blit(*e, x0 + style.shadowOffset.x, y0 + style.shadowOffset.y, shadow);
    }
    if (ring) {
        Color edge = style.outline;
        edge.a *= color.a;
        blit(*ring, x0 - outline, y0 - outline, edge);
    }
    blit(*e, x0, y0, color);
}

// Clearing the flag on the survivors makes each string prove its use again before the next sweep.
void SdlText::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) {
            drop(it->second);
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace eng
