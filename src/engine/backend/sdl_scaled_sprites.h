// Sprites kept at the size they appear on screen, for software renderers.
// SDL's software blitter copies a rect that is not scaled many times
// faster than it stretches one, so a sprite region drawn at the same
// pixel size in two frames in a row is stretched once into its own
// texture and copied from then on. Sizes seen only once (a sprite growing
// or shrinking frame by frame) are not kept; the pixels kept are bounded
// and the least recently drawn go first.
//
// A tint drawn in two frames in a row is baked into a kept texture of its
// own, so the copy needs no colour or alpha modulation, which the blitter
// does slowly; a tint that keeps changing (a fade) is not kept.
//
// Each region also knows whether every one of its pixels is opaque: such
// art can be copied without blending when its tint is opaque too.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace eng {

class SdlScaledSprites {
public:
    static constexpr size_t kDefaultBudget = 48u << 20;  // bytes of pixels

    explicit SdlScaledSprites(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudget)
        : renderer_(renderer), budget_(budgetBytes) {}
    ~SdlScaledSprites();
    SdlScaledSprites(const SdlScaledSprites&) = delete;
    SdlScaledSprites& operator=(const SdlScaledSprites&) = delete;

    struct Result {
        SDL_Texture* texture = nullptr;  // null: draw the source region stretched
        bool opaque = false;             // every pixel of the region has full alpha
    };
    static constexpr SDL_Color kWhite{255, 255, 255, 255};
    // `region` of `source` (32 bits a pixel with alpha) drawn `w` x `h` pixels
    // big with `mode`, tinted by `tint` (kWhite: untinted). The texture, when
    // given, is exactly w x h with the tint applied.
    Result find(const SDL_Surface* source, const SDL_Rect& region, int w, int h, SDL_ScaleMode mode,
                SDL_Color tint = kWhite);
    // Copies `region` of `texture` (made from `source`) to `to` (renderer
    // units) tinted by `tint`, from a kept texture when there is one, without
    // blending when nothing of it can show through.
    void copy(SDL_Texture* texture, const SDL_Surface* source, const SDL_Rect& region,
              const SDL_FRect& to, SDL_Color tint);
    // True when every pixel of `region` has full alpha (remembered per region).
    bool opaque(const SDL_Surface* source, const SDL_Rect& region);
    // Forgets sizes not drawn this frame and keeps the pixels within budget.
    void endFrame();
    // Drops everything made from `source` (before it is freed).
    void forget(const SDL_Surface* source);

    size_t keptTextures() const;
    size_t keptBytes() const { return bytes_; }

private:
    struct Key {
        const SDL_Surface* source;
        int x, y, w, h;  // region
        int outW, outH;
        int mode;
        uint32_t tint;  // RGBA bytes
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t firstFrame = 0, lastFrame = 0;
        bool opaque = false;
        bool failed = false;
    };
    SDL_Texture* stretch(const SDL_Surface* source, const SDL_Rect& region, int w, int h,
                         SDL_ScaleMode mode, SDL_Color tint, bool& opaque);
    void drop(Entry& e);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, bool, KeyHash> opaque_;  // outW = outH = 0
};

// True when all w*h pixels of `pixels` (32 bits each, `pitch` bytes a row)
// have the alpha byte of `amask` at full.
bool allOpaque(const void* pixels, int pitch, int w, int h, uint32_t amask);
// Multiplies every pixel of a 32-bit surface by `tint` as the blitter's
// colour and alpha modulation does (c * t / 255).
void bakeTint(SDL_Surface* surface, SDL_Color tint);

}  // namespace eng
