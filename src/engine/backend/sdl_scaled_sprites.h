// Sprites kept at the size they appear on screen, for software renderers.
// SDL's software blitter copies a rect that is not scaled many times
// faster than it stretches one, so a sprite region drawn at the same
// pixel size in two frames in a row is stretched once into its own
// texture and copied from then on. Sizes seen only once (a sprite growing
// or shrinking frame by frame) are not kept; the pixels kept are bounded
// and the least recently drawn go first.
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
    // `region` of `source` (32 bits a pixel with alpha) drawn `w` x `h` pixels
    // big with `mode`. The texture, when given, is exactly w x h.
    Result find(const SDL_Surface* source, const SDL_Rect& region, int w, int h,
                SDL_ScaleMode mode);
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
                         SDL_ScaleMode mode, bool& opaque);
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

}  // namespace eng
