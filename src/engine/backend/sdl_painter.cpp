#include "engine/backend/sdl_painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/log.h"

namespace eng {
namespace {

SDL_Color toSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Names on placeholders stay readable on any fill.
Color contrastOf(const Color& c) {
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luma > 0.5f ? Color{0, 0, 0, 0.85f} : Color{1, 1, 1, 0.85f};
}

constexpr float kPlaceholderFont = 22;
constexpr float kPlaceholderPad = 6;

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), text_(renderer, std::move(fontPath)) {
    IMG_Init(IMG_INIT_PNG);
}

SdlPainter::~SdlPainter() {
    for (auto& [path, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    IMG_Quit();
}

SDL_Texture* SdlPainter::texture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        tex = IMG_LoadTexture(renderer_, path.c_str());
        if (!tex)
            Log::warning("Image " + path + " failed to load (" + IMG_GetError() +
                         "); drawing a placeholder");
        else
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // Missing files are remembered too, so they are not looked up every frame.
    textures_[path] = tex;
    return tex;
}

void SdlPainter::quad(const SDL_FPoint p[4], const Color& c, SDL_Texture* tex, const Rect& uv) {
    // Texture v runs down in SDL and up in ours.
    float u0 = uv.x, u1 = uv.xMax(), vTop = 1 - uv.yMax(), vBottom = 1 - uv.y;
    SDL_Color col = toSdl(c);
    SDL_Vertex v[4] = {
        {p[0], col, {u0, vBottom}},  // bl
        {p[1], col, {u0, vTop}},     // tl
        {p[2], col, {u1, vTop}},     // tr
        {p[3], col, {u1, vBottom}},  // br
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void SdlPainter::placeholder(const DrawCommand& cmd, const SDL_FPoint p[4]) {
    quad(p, cmd.color, nullptr, cmd.uv);
    SDL_Color edge = toSdl(contrastOf(cmd.color));
    SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, 96);
    SDL_FPoint outline[5] = {p[0], p[1], p[2], p[3], p[0]};
    SDL_RenderDrawLinesF(renderer_, outline, 5);
    // The name sits in the top-left corner, clear of any caption in the middle.
    const std::string& name = cmd.text.empty() ? cmd.debugName : cmd.text;
    auto along = [](SDL_FPoint a, SDL_FPoint b, float d) {
        float len = std::hypot(b.x - a.x, b.y - a.y);
        float t = len > 0 ? d / len : 0;
        return SDL_FPoint{(b.x - a.x) * t, (b.y - a.y) * t};
    };
    SDL_FPoint across = along(p[1], p[2], kPlaceholderPad),
               down = along(p[1], p[0], kPlaceholderPad);
    SDL_FPoint strip = along(p[1], p[0], kPlaceholderFont * 1.4f);
    SDL_FPoint tl{p[1].x + across.x + down.x, p[1].y + across.y + down.y};
    SDL_FPoint tr{p[2].x - across.x + down.x, p[2].y - across.y + down.y};
    SDL_FPoint q[4] = {tl, tr, {tr.x + strip.x, tr.y + strip.y}, {tl.x + strip.x, tl.y + strip.y}};
    text_.draw(q, name, kPlaceholderFont, 0, contrastOf(cmd.color));
}

void SdlPainter::sprite(const DrawCommand& cmd, const SDL_FPoint p[4]) {
    SDL_Texture* tex = cmd.texture.empty() ? nullptr : texture(cmd.texture);
    if (!tex) {
        placeholder(cmd, p);
        return;
    }
    if (cmd.fillAmount >= 1) {
        quad(p, cmd.color, tex, cmd.uv);
        return;
    }
    // Horizontal fill from the left edge.
    float f = clamp01(cmd.fillAmount);
    if (f <= 0) return;
    auto mix = [f](SDL_FPoint a, SDL_FPoint b) {
        return SDL_FPoint{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
    };
    SDL_FPoint cut[4] = {p[0], p[1], mix(p[1], p[2]), mix(p[0], p[3])};
    Rect uv = cmd.uv;
    uv.width *= f;
    quad(cut, cmd.color, tex, uv);
}

void SdlPainter::paint(const DrawList& list) {
    screenHeight_ = list.screenSize.y;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& cmd : list.commands) {
        // Corners bl, tl, tr, br with y flipped to the renderer's top-left origin.
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = {cmd.corners[i].x, screenHeight_ - cmd.corners[i].y};
        switch (cmd.kind) {
            case DrawCommand::Kind::Rect:
                // Boxes that carry a name stand in for art that is not there yet.
                if (cmd.text.empty())
                    quad(p, cmd.color, nullptr, cmd.uv);
                else
                    placeholder(cmd, p);
                break;
            case DrawCommand::Kind::Sprite:
                sprite(cmd, p);
                break;
            case DrawCommand::Kind::Text: {
                SDL_FPoint q[4] = {p[1], p[2], p[3], p[0]};
                text_.draw(q, cmd.text, cmd.fontSize, cmd.alignment, cmd.color);
                break;
            }
        }
    }
    text_.endFrame();
}

}  // namespace eng
