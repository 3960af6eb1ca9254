// Text for the SDL painter: one font file at many sizes, and a cache of
// rendered strings kept while they are drawn every frame.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FPoint;
struct _TTF_Font;

namespace eng {

struct Color;

class SdlText {
public:
    SdlText(SDL_Renderer* renderer, std::string fontPath);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool available() const { return fontOk_; }
    // Draws `text` inside the quad (corners tl, tr, br, bl in renderer units,
    // y down), wrapped to its width and centred vertically.
    void draw(const SDL_FPoint quad[4], const std::string& text, float size, int alignment,
              const Color& color);
    // Drops strings that were not drawn since the last call.
    void endFrame();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool used = false;
    };
    _TTF_Font* font(int size, int alignment);
    Entry* rendered(const std::string& text, int size, int alignment, int wrap);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool fontOk_ = false;
    bool ttfStarted_ = false;
    std::map<std::pair<int, int>, _TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
};

}  // namespace eng
