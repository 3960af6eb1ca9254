// Paints a DrawList with an SDL renderer whose logical size is the draw
// list's screen size. Sprites whose image file is missing become a plain
// box of their colour. Element names are painted only when the list asks
// for them (the debug overlay). Clipped commands are cut to their screen
// rect; triangle commands are drawn as meshes.
//
// With a software renderer the painter keeps each image's pixels so that
// sprites and upright text are copied at their on-screen size (see
// SdlScaledSprites) and fully opaque art is copied without blending; other
// renderers scale and blend on their own.
//
// Pictures made at run time ("picture:..." textures, RuntimePictures) are
// uploaded on first use, uploaded again when their pixels are replaced and
// freed once the picture is released.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/backend/sdl_scaled_sprites.h"
#include "engine/backend/sdl_text.h"
#include "engine/render/draw_list.h"
#include "engine/render/runtime_pictures.h"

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
    size_t uploadedPictures() const { return pictures_.size(); }
    const SdlScaledSprites& scaledSprites() const { return scaled_; }

private:
    struct Image {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // software renderers only
    };
    const Image* image(const std::string& path);  // cached; null when missing
    SDL_Surface* load(const std::string& path);
    SDL_Surface* keepable(SDL_Surface* s);
    const Image* picture(const std::string& name);
    // Frees the textures of pictures released or replaced since last frame.
    void syncPictures();
    void release(Image& img);
    void quad(const SDL_FPoint p[4], const Color& c, const Image* img, const Rect& uv);
    void sprite(const DrawCommand& cmd, const SDL_FPoint p[4]);
    void triangles(const DrawCommand& cmd);
    static void resetForMesh(SDL_Texture* tex);
    void name(const DrawCommand& cmd, const SDL_FPoint p[4]);
    void setClip(const DrawCommand& cmd);

    SDL_Renderer* renderer_;
    bool software_;
    Uint32 imageFormat_;       // 0: each image keeps the format it loads in
    SdlScaledSprites scaled_;  // before text_, which keeps its strings in it
    SdlText text_;
    float screenHeight_ = 1920;
    bool clipOn_ = false;
    Rect clip_;
    std::unordered_map<std::string, Image> textures_;
    struct Uploaded {
        Image image;
        std::uint64_t serial = 0;
    };
    const RuntimePictures* runtime_ = nullptr;  // this frame's list's
    std::unordered_map<std::string, Uploaded> pictures_;
};

}  // namespace eng
