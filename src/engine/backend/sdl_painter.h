// Paints a DrawList with an SDL renderer whose logical size is the draw
// list's screen size. Sprites whose image file is missing become a
// coloured placeholder with the element's name on it.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/sdl_text.h"
#include "engine/render/draw_list.h"

namespace eng {

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, std::string fontPath);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears and draws; the caller presents.
    void paint(const DrawList& list);
    size_t cachedTextures() const { return textures_.size(); }

private:
    SDL_Texture* texture(const std::string& path);  // cached; null when missing
    void quad(const SDL_FPoint p[4], const Color& c, SDL_Texture* tex, const Rect& uv);
    void sprite(const DrawCommand& cmd, const SDL_FPoint p[4]);
    void placeholder(const DrawCommand& cmd, const SDL_FPoint p[4]);

    SDL_Renderer* renderer_;
    SdlText text_;
    float screenHeight_ = 1920;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace eng
