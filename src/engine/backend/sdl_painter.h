// Paints a DrawList with an SDL renderer whose logical size is the draw
// list's screen size. Sprites whose image file is missing become a plain
// box of their colour. Element names are painted only when the list asks
// for them (the debug overlay). Clipped commands are cut to their screen
// rect; triangle commands are drawn as meshes.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/backend/sdl_text.h"
#include "engine/render/draw_list.h"

namespace eng {

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, std::string fontPath, std::string titleFontPath = {});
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
    void triangles(const DrawCommand& cmd);
    void name(const DrawCommand& cmd, const SDL_FPoint p[4]);
    void setClip(const DrawCommand& cmd);

    SDL_Renderer* renderer_;
    SdlText text_;
    float screenHeight_ = 1920;
    bool clipOn_ = false;
    Rect clip_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace eng
