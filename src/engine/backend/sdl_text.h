// Text for the SDL painter: two faces ("body" and "title") at many sizes,
// with optional outline and drop shadow, and a cache of rendered strings
// kept while they are drawn every frame.
//
// A title face that is missing logs once and falls back to the body face;
// without the body face no text is drawn.
//
// Given the painter's kept sprites (software renderers), upright strings are
// copied at their on-screen size instead of drawn as textured triangles,
// which the software renderer fills slowly.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FPoint;
struct _TTF_Font;
struct SDL_Surface;

namespace eng {

class SdlScaledSprites;

struct TextStyle {
    bool title = false;
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;  // logical units
    Color shadow{0, 0, 0, 0};
    Vec2 shadowOffset{3, 3};  // renderer units, y down
};

class SdlText {
public:
    SdlText(SDL_Renderer* renderer, std::string bodyPath, std::string titlePath = {},
            SdlScaledSprites* scaled = nullptr);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool available() const { return fontOk_; }
    bool titleAvailable() const { return titleOk_; }
    // Draws `text` inside the quad (corners tl, tr, br, bl in renderer units,
    // y down), wrapped to its width and centred vertically.
    void draw(const SDL_FPoint quad[4], const std::string& text, float size, int alignment,
              const Color& color, const TextStyle& style = {});
    // Drops strings that were not drawn since the last call.
    void endFrame();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // kept only with `scaled_`
        int width = 0, height = 0;
        bool used = false;
    };
    // face 0 body, 1 title; outline in pixels (0: the glyphs themselves).
    _TTF_Font* font(int face, int size, int alignment, int outline);
    Entry* rendered(const std::string& text, int face, int size, int alignment, int wrap,
                    int outline);
    void drop(Entry& e);
    // An upright string copied with its top-left at x, y (renderer units).
    void copy(const Entry& e, float x, float y, const Color& tint);

    SDL_Renderer* renderer_;
    SdlScaledSprites* scaled_;
    std::string paths_[2];
    bool fontOk_ = false;
    bool titleOk_ = false;
    bool ttfStarted_ = false;
    std::map<std::tuple<int, int, int, int>, _TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
};

}  // namespace eng
