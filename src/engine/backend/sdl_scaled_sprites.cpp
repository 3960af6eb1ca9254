/*
 * Keeps image regions already stretched to their on-screen size, and tinted if need be, so that
 * repeated draws become plain copies. A key of region, size and tint is only noted at first; the
 * stretch is made when it returns in the next frame, so a size that keeps changing builds no
 * textures. Fully opaque results are drawn without blending. endFrame must follow each frame's
 * drawing, as it advances the counter and evicts old entries. Keys hold the surface's address, so
 * forget must run before a surface is freed.
 */
#include "engine/backend/sdl_scaled_sprites.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace eng {
namespace {

// Past this many kept textures the oldest go, whatever their size.
constexpr size_t kMaxTextures = 2048;

}  // namespace

// Expects 32-bit pixels, with pitch in bytes since rows may be padded. A single pixel with alpha
// 254 is enough for false; a format without alpha counts as opaque.
bool allOpaque(const void* pixels, int pitch, int w, int h, uint32_t amask) {
    if (amask == 0) return true;
    const auto* row = static_cast<const uint8_t*>(pixels);
    for (int y = 0; y < h; ++y, row += pitch) {
        const auto* p = reinterpret_cast<const uint32_t*>(row);
        for (int x = 0; x < w; ++x)
            if ((p[x] & amask) != amask) return false;
    }
    return true;
}

// Expects 32-bit pixels with 8-bit channels. Each channel is multiplied and cut down, so 200
// tinted by 128 gives 25600 / 255 = 100, while 255 changes nothing. Channels the format lacks are
// skipped.
void bakeTint(SDL_Surface* surface, SDL_Color tint) {
    const SDL_PixelFormat* f = surface->format;
    const Uint32 masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    const Uint8 shifts[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
    const Uint32 by[4] = {tint.r, tint.g, tint.b, tint.a};
    auto* row = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch) {
        auto* p = reinterpret_cast<uint32_t*>(row);
        for (int x = 0; x < surface->w; ++x) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                if (!masks[c]) continue;
                uint32_t v = (p[x] & masks[c]) >> shifts[c];
                out |= ((v * by[c] / 255) << shifts[c]) & masks[c];
            }
            p[x] = out;
        }
    }
}

size_t SdlScaledSprites::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.source);
    // Multiplying before each xor makes the order of fields count, so 10x20 and 20x10 don't cancel
    // out to one hash.
    for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH, k.mode, static_cast<int>(k.tint)})
        h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
    return h;
}

SdlScaledSprites::~SdlScaledSprites() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// Entries that are merely noted, or whose stretch failed, have no texture and are left out.
size_t SdlScaledSprites::keptTextures() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& kv) { return kv.second.texture; }));
}

// The answer is remembered for the surface and region, so the pixels must not change until forget
// is called. A region reaching outside the surface gives false, which also keeps the scan within
// the pixels.
bool SdlScaledSprites::opaque(const SDL_Surface* source, const SDL_Rect& region) {
    Key key{source, region.x, region.y, region.w, region.h, 0, 0, 0, 0};
    auto it = opaque_.find(key);
    if (it != opaque_.end()) return it->second;
    SDL_Rect whole{0, 0, source->w, source->h}, r;
    bool result = false;
    if (source->format->BytesPerPixel == 4 && SDL_IntersectRect(&region, &whole, &r) &&
        SDL_RectEquals(&r, &region)) {
        const auto* at =
            static_cast<const uint8_t*>(source->pixels) + r.y * source->pitch + r.x * 4;
        result = allOpaque(at, source->pitch, r.w, r.h, source->format->Amask);
    }
    opaque_[key] = result;
    return result;
}

SDL_Texture* SdlScaledSprites::stretch(const SDL_Surface* source, const SDL_Rect& region, int w,
                                       int h, SDL_ScaleMode mode, SDL_Color tint, bool& opaque) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format);
    if (!out) return nullptr;
    // The blitter's own stretch, so the picture is the one it would have drawn.
    auto* src = const_cast<SDL_Surface*>(source);
    int rc = 0;
    if (w == region.w && h == region.h) {  // only a tint to bake: a plain copy
        SDL_BlendMode was = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(src, &was);
        // With blending on, the blit would mix the source into the empty target instead of copying
        // its alpha. The old mode is put back because the surface belongs to the caller.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_Rect from = region;
        rc = SDL_BlitSurface(src, &from, out, nullptr);
        SDL_SetSurfaceBlendMode(src, was);
    } else {
        rc = mode == SDL_ScaleModeNearest ? SDL_SoftStretch(src, &region, out, nullptr)
                                          : SDL_SoftStretchLinear(src, &region, out, nullptr);
    }
    SDL_Texture* tex = nullptr;
    if (rc == 0) {
        if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) bakeTint(out, tint);
        // Checked after tinting, since a tint alpha below 255 makes opaque art translucent.
        opaque = allOpaque(out->pixels, out->pitch, w, h, out->format->Amask);
        tex = SDL_CreateTextureFromSurface(renderer_, out);
    }
    SDL_FreeSurface(out);
    return tex;
}

// An empty result means nothing is kept for this key yet, and the caller draws by other means.
SdlScaledSprites::Result SdlScaledSprites::find(const SDL_Surface* source, const SDL_Rect& region,
                                                int w, int h, SDL_ScaleMode mode, SDL_Color tint) {
    if (!source || w <= 0 || h <= 0 || region.w <= 0 || region.h <= 0 ||
        source->format->BytesPerPixel != 4)
        return {};
    const uint32_t rgba = static_cast<uint32_t>(tint.r) << 24 |
                          static_cast<uint32_t>(tint.g) << 16 | static_cast<uint32_t>(tint.b) << 8 |
                          tint.a;
    Key key{source, region.x, region.y, region.w, region.h, w, h, static_cast<int>(mode), rgba};
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    if (added) {
        e.firstFrame = e.lastFrame = frame_;
        return {};
    }
    e.lastFrame = frame_;
    if (e.texture) return {e.texture, e.opaque};
    // A second draw within one frame is not enough: a key noted in frame 5 is stretched in frame 6
    // at the earliest. A failed stretch is not tried again while the entry lives.
    if (e.failed || e.firstFrame == frame_) return {};
    // Drawn at this size in the frame before too: worth keeping.
    e.texture = stretch(source, region, w, h, mode, tint, e.opaque);
    if (!e.texture) {
        e.failed = true;
        return {};
    }
    // Four bytes a pixel, so 100x50 adds 20000; drop takes the same amount off.
    bytes_ += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    return {e.texture, e.opaque};
}

void SdlScaledSprites::copy(SDL_Texture* texture, const SDL_Surface* source, const SDL_Rect& region,
                            const SDL_FRect& to, SDL_Color tint) {
    // The target size in pixels, cut as the renderer cuts it.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const int w = static_cast<int>(to.w * sx), h = static_cast<int>(to.h * sy);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &mode);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    SDL_Texture* tex = texture;
    SDL_Rect from = region;
    SDL_Color mod = tint;
    bool opaque = false;
    Result kept;
    // A tinted copy is looked for first. Until there is one, the code below uses the original or
    // an untinted stretch and tints it while drawing.
    if (!white) kept = find(source, region, w, h, mode, tint);
    if (kept.texture) {
        // The tint is already in the pixels, and applying it again would darken them twice.
        mod = kWhite;
    } else if (w == region.w && h == region.h) {
        // At its own size the original texture serves as it is, and only its opacity needs finding
        // out.
        opaque = this->opaque(source, region);
    } else {
        kept = find(source, region, w, h, mode);
    }
    if (kept.texture) {
        tex = kept.texture;
        from = {0, 0, w, h};
        opaque = kept.opaque;
    }
    // Skipping the blend is right only when pixels and tint are both opaque. Mode and tint are set
    // for each copy because they stay on the texture from the last one.
    SDL_SetTextureBlendMode(tex, opaque && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(tex, mod.a);
    SDL_RenderCopyF(renderer_, tex, &from, &to);
}

void SdlScaledSprites::drop(Entry& e) {
    if (!e.texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
    // The min keeps the unsigned total from wrapping below zero.
    bytes_ -= std::min(bytes_, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
}

void SdlScaledSprites::endFrame() {
    size_t kept = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A size not drawn again in the frame after its first is not kept.
        if (!it->second.texture && it->second.lastFrame != frame_) {
            it = entries_.erase(it);
            continue;
        }
        if (it->second.texture) ++kept;
        ++it;
    }
    // Textures go unused without penalty until a limit is passed; then the least recently drawn go
    // first, until both limits hold.
    if (bytes_ > budget_ || kept > kMaxTextures) {
        // Keys are copied because the loop erases from the map they come from.
        std::vector<std::pair<uint64_t, Key>> byAge;
        for (const auto& [key, e] : entries_)
            if (e.texture) byAge.emplace_back(e.lastFrame, key);
        std::sort(byAge.begin(), byAge.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [age, key] : byAge) {
            if (bytes_ <= budget_ && kept <= kMaxTextures) break;
            auto it = entries_.find(key);
            drop(it->second);
            entries_.erase(it);
            --kept;
        }
    }
    // Advanced last, since the test above compares lastFrame with the frame just drawn.
    ++frame_;
}

void SdlScaledSprites::forget(const SDL_Surface* source) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.source == source) {
            drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Opacity answers go as well: a new surface at the same address may hold other pixels.
    std::erase_if(opaque_, [source](const auto& kv) { return kv.first.source == source; });
}

}  // namespace eng
