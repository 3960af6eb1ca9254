/*
 * Paints a draw list in order: each command's corners are flipped to y-down and then drawn as a
 * box, an image, text or a mesh. Images come from a cache of files or a cache of run-time
 * pictures, the latter checked for stale entries before any command is drawn. On a software
 * renderer the pixel surfaces stay beside the textures and upright copies go through the scaled
 * sprite cache; otherwise they are freed after the upload. The clip last set is remembered to
 * spare repeated calls.
 */
#include "engine/backend/sdl_painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/log.h"

namespace eng {
namespace {

// Clamps first, because casting an out-of-range float to Uint8 is undefined, then rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128.
SDL_Color toSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Names on placeholders stay readable on any fill.
Color contrastOf(const Color& c) {
    // Weighted for how bright each channel looks: pure green gives 0.587 and gets black, pure blue
    // gives 0.114 and gets white.
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luma > 0.5f ? Color{0, 0, 0, 0.85f} : Color{1, 1, 1, 0.85f};
}

// Both are in the draw list's units, like the corners they are applied to.
constexpr float kPlaceholderFont = 22;
constexpr float kPlaceholderPad = 6;

// The format images are kept in: the window's own, with alpha, so that
// copies need no conversion; without a window each image keeps its own.
Uint32 imageFormatFor(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    // Zero tells keepable to choose a format for each image by itself.
    if (!window) return 0;
    switch (Uint32 f = SDL_GetWindowPixelFormat(window)) {
        // RGB888 is ARGB8888 with the top byte unused, so gaining alpha moves no colour channel.
        case SDL_PIXELFORMAT_RGB888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
            return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_BGRA8888:
            return f;
        // Other window formats, 16-bit ones for example, cannot serve here: the scaled copies need
        // four bytes a pixel, and art needs its alpha.
        default:
            return SDL_PIXELFORMAT_ARGB8888;
    }
}

bool hasAlpha32(Uint32 f) {
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_ABGR8888 ||
           f == SDL_PIXELFORMAT_RGBA8888 || f == SDL_PIXELFORMAT_BGRA8888;
}

// A failed query counts as not software, so no pixels are kept.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

// The initialisers depend on each other in member order: software_ decides imageFormat_ and
// whether text_ is given the scaled cache, which must exist by then.
SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string fontPath, std::string titleFontPath)
    : renderer_(renderer),
      software_(isSoftware(renderer)),
      imageFormat_(software_ ? imageFormatFor(renderer) : 0),
      scaled_(renderer),
      text_(renderer, std::move(fontPath), std::move(titleFontPath),
            software_ ? &scaled_ : nullptr) {
    IMG_Init(IMG_INIT_PNG);
}

// The renderer must still exist here, since its textures are destroyed. The members outlive this
// body, so release can still call scaled_.
SdlPainter::~SdlPainter() {
    for (auto& [path, img] : textures_)
        release(img);
    for (auto& [name, up] : pictures_)
        release(up.image);
    IMG_Quit();
}

void SdlPainter::release(Image& img) {
    if (img.texture) SDL_DestroyTexture(img.texture);
    if (img.pixels) {
        // Must come before the surface is freed: scaled_ finds its entries by the surface's
        // address, and a later surface at that address would be drawn with the old picture.
        scaled_.forget(img.pixels);
        SDL_FreeSurface(img.pixels);
    }
    // Clearing both pointers makes a second release do nothing.
    img = {};
}

// The caller owns the result, which is null when decoding or converting fails.
SDL_Surface* SdlPainter::load(const std::string& path) {
    return keepable(IMG_Load(path.c_str()));
}

// In the format the software path reads; others take the surface as it is.
SDL_Surface* SdlPainter::keepable(SDL_Surface* s) {
    // Takes over s: it is either handed back or freed once converted, so the caller has just the
    // returned surface to free. Null passes through, and a failed conversion gives null too.
    if (!s || !software_) return s;
    // 32 bits with alpha: what stretching and the opacity check read.
    Uint32 want = imageFormat_;
    if (!want)
        want = hasAlpha32(s->format->format) ? s->format->format
                                             : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
    if (s->format->format == want) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, want, 0);
    SDL_FreeSurface(s);
    return converted;
}

// The pointer returned leads into a map. Adding other entries does not move it, but a run-time
// picture's entry may be erased at the next paint, so don't hold it across frames.
const SdlPainter::Image* SdlPainter::image(const std::string& path) {
    if (RuntimePictures::isPictureName(path)) return picture(path);
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.texture ? &it->second : nullptr;
    Image& img = textures_[path];  // missing files are remembered too, not looked up every frame
    std::error_code ec;
    // An absent file is skipped without a log line; one that exists but won't load is logged once,
    // because the entry made above answers later calls. Passing ec keeps the file check from
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    SDL_Surface* s = load(path);
    if (s) img.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (!img.texture) {
        Log::warning("Image " + path + " failed to load (" + IMG_GetError() +
                     "); drawing a placeholder");
        // Here the decoding worked but the upload did not, so the surface still has to be freed.
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    // The plain copy in quad sets the tint but no blend mode, so it relies on this one.
    SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
    if (software_)
        img.pixels = s;
    else
        SDL_FreeSurface(s);
    return &img;
}

// Has to run before any command fetches an image, since erasing an entry invalidates pointers to
// it. An entry goes when its pixels are gone or its serial has changed, and picture uploads it
// again on next use. Without a runtime_ no entry stays.
void SdlPainter::syncPictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        std::uint64_t serial = 0;
        const bool live = runtime_ && runtime_->pixels(it->first, &serial);
        if (live && serial == it->second.serial) {
            ++it;
            continue;
        }
        release(it->second.image);
        it = pictures_.erase(it);
    }
}

const SdlPainter::Image* SdlPainter::picture(const std::string& name) {
    // Serials are not compared here; syncPictures has done so for this frame. An entry without a
    // texture is a remembered failure.
    if (auto it = pictures_.find(name); it != pictures_.end())
        return it->second.image.texture ? &it->second.image : nullptr;
    std::uint64_t serial = 0;
    const PictureData* data = runtime_ ? runtime_->pixels(name, &serial) : nullptr;
    if (!data) return nullptr;
    // SDL reads the pixels in place; the copy kept is the surface's own.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(data->rgba.data()), data->width, data->height, 32,
        data->width * 4, SDL_PIXELFORMAT_RGBA32);
    // The view borrows the picture's memory, whose rows are width * 4 bytes without padding.
    // Converting it, even to the same format, gives a surface with its own pixels, so nothing
    // points into the picture data afterwards.
    SDL_Surface* s = view ? SDL_ConvertSurfaceFormat(view, view->format->format, 0) : nullptr;
    if (view) SDL_FreeSurface(view);
    s = keepable(s);
    Uploaded up;
    up.serial = serial;
    if (s) up.image.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (!up.image.texture) {
        Log::warning("Picture " + name + " could not be uploaded (" + SDL_GetError() + ")");
        if (s) SDL_FreeSurface(s);
        pictures_[name] = up;  // not tried again until its pixels change
        return nullptr;
    }
    SDL_SetTextureBlendMode(up.image.texture, SDL_BLENDMODE_BLEND);
    if (software_)
        up.image.pixels = s;
    else
        SDL_FreeSurface(s);
    // Image has no destructor that frees, so copying the pointers makes the map entry their owner
    // and up can simply go out of scope.
    return &(pictures_[name] = up).image;
}

// Corners come as bl, tl, tr, br with y down. Without a texture the quad is filled with the plain
// colour. Rotated or mirrored quads, and regions that round to no pixels, end in the two triangles
// at the bottom.
void SdlPainter::quad(const SDL_FPoint p[4], const Color& c, const Image* img, const Rect& uv) {
    SDL_Color col = toSdl(c);
    SDL_Texture* tex = img ? img->texture : nullptr;
    // Upright quads with an upright uv go through the renderer's copy, far
    // cheaper than triangles in the software renderer.
    if (p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[0].y == p[3].y &&
        p[3].x > p[0].x && p[0].y > p[1].y && uv.width > 0 && uv.height > 0) {
        SDL_FRect to{p[1].x, p[1].y, p[2].x - p[1].x, p[0].y - p[1].y};
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer_, &to);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Converts v-up texture coordinates to pixel rows counted from the top: in a texture 64
        // high, uv.y 0 with height 0.25 starts at (1 - 0.25) * 64 = 48 and takes 16 rows.
        SDL_Rect from{static_cast<int>(std::lround(uv.x * tw)),
                      static_cast<int>(std::lround((1 - uv.yMax()) * th)),
                      static_cast<int>(std::lround(uv.width * tw)),
                      static_cast<int>(std::lround(uv.height * th))};
        if (from.w > 0 && from.h > 0) {
            // Kept pixels mean a software renderer; scaled_ then sets tint and blend mode itself.
            if (img->pixels) {
                scaled_.copy(tex, img->pixels, from, to, col);
                return;
            }
            SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(tex, col.a);
            SDL_RenderCopyF(renderer_, tex, &from, &to);
            return;
        }
    }
    // Texture v runs down in SDL and up in ours.
    float u0 = uv.x, u1 = uv.xMax(), vTop = 1 - uv.yMax(), vBottom = 1 - uv.y;
    SDL_Vertex v[4] = {
        {p[0], col, {u0, vBottom}},  // bl
        {p[1], col, {u0, vTop}},     // tl
        {p[2], col, {u1, vTop}},     // tr
        {p[3], col, {u1, vBottom}},  // br
    };
    if (tex) resetForMesh(tex);
    // Two triangles that share the diagonal from bottom left to top right.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

// Meshes take their tint from the vertices and always blend; a copy may
// have left another tint or mode on the texture.
void SdlPainter::resetForMesh(SDL_Texture* tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void SdlPainter::name(const DrawCommand& cmd, const SDL_FPoint p[4]) {
    if (cmd.debugName.empty()) return;
    SDL_Color edge = toSdl(contrastOf(cmd.color));
    SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, 96);
    // The first corner is repeated to close the line.
    SDL_FPoint outline[5] = {p[0], p[1], p[2], p[3], p[0]};
    SDL_RenderDrawLinesF(renderer_, outline, 5);
    // The name sits in the top-left corner, clear of any caption in the middle.
    auto along = [](SDL_FPoint a, SDL_FPoint b, float d) {
        // Gives a step of length d from a towards b, or none when the points coincide, which
        // avoids dividing by zero. Since the label is built from such steps, it turns with a
        // rotated element.
        float len = std::hypot(b.x - a.x, b.y - a.y);
        float t = len > 0 ? d / len : 0;
        return SDL_FPoint{(b.x - a.x) * t, (b.y - a.y) * t};
    };
    SDL_FPoint across = along(p[1], p[2], kPlaceholderPad),
               down = along(p[1], p[0], kPlaceholderPad);
    // The label's box reaches 22 * 1.4 = 30.8 units down the left edge, leaving room round the
    // letters.
    SDL_FPoint strip = along(p[1], p[0], kPlaceholderFont * 1.4f);
    SDL_FPoint tl{p[1].x + across.x + down.x, p[1].y + across.y + down.y};
    SDL_FPoint tr{p[2].x - across.x + down.x, p[2].y - across.y + down.y};
    SDL_FPoint q[4] = {tl, tr, {tr.x + strip.x, tr.y + strip.y}, {tl.x + strip.x, tl.y + strip.y}};
    TextStyle style;
    style.outline = Color{0, 0, 0, 0.6f};
    style.outlineWidth = 1;
    text_.draw(q, cmd.debugName, kPlaceholderFont, 0, Color{1, 1, 0.4f, 1}, style);
}

void SdlPainter::triangles(const DrawCommand& cmd) {
    if (cmd.vertices.size() < 3) return;
    const Image* img = cmd.texture.empty() ? nullptr : image(cmd.texture);
    SDL_Texture* tex = img ? img->texture : nullptr;
    if (tex) resetForMesh(tex);
    std::vector<SDL_Vertex> v;
    v.reserve(cmd.vertices.size());
    for (const DrawVertex& d : cmd.vertices) {
        // Vertex and command colours multiply, and toSdl clamps the product. When the image is
        // missing, the mesh is drawn in these colours alone.
        Color c{d.color.r * cmd.color.r, d.color.g * cmd.color.g, d.color.b * cmd.color.b,
                d.color.a * cmd.color.a};
        v.push_back({{d.position.x, screenHeight_ - d.position.y}, toSdl(c), {d.uv.x, 1 - d.uv.y}});
    }
    // Rounds down to whole triangles: 8 vertices draw 6. Without indices SDL rejects a count that
    // is not a multiple of three.
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0);
}

// Calls SDL only on a change, which works because clipOn_ and clip_ mirror the renderer's state
// from the reset in paint onwards.
void SdlPainter::setClip(const DrawCommand& cmd) {
    if (!cmd.clipped) {
        if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        return;
    }
    if (clipOn_ && cmd.clip == clip_) return;
    clipOn_ = true;
    clip_ = cmd.clip;
    // Logical units, y flipped to the renderer's top-left origin.
    SDL_Rect r{static_cast<int>(std::floor(cmd.clip.x)),
               static_cast<int>(std::floor(screenHeight_ - cmd.clip.yMax())),
               static_cast<int>(std::ceil(cmd.clip.width)),
               static_cast<int>(std::ceil(cmd.clip.height))};
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::sprite(const DrawCommand& cmd, const SDL_FPoint p[4]) {
    const Image* tex = cmd.texture.empty() ? nullptr : image(cmd.texture);
    if (!tex) {
        // Chosen before the fill amount is looked at, so a placeholder shows at full size.
        quad(p, cmd.color, nullptr, {0, 0, 1, 1});  // a plain box where the art goes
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
    // Pulls the right corners in and shrinks the uv by the same factor, so the art is cut and not
    // squeezed: at 0.25 a sprite 200 wide shows its left 50 units.
    SDL_FPoint cut[4] = {p[0], p[1], mix(p[1], p[2]), mix(p[0], p[3])};
    Rect uv = cmd.uv;
    uv.width *= f;
    quad(cut, cmd.color, tex, uv);
}

void SdlPainter::paint(const DrawList& list) {
    screenHeight_ = list.screenSize.y;
    // Must be set before syncPictures, which compares the uploaded pictures with this list's.
    runtime_ = list.pictures;
    syncPictures();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Covers the whole target, bars included; the fill below reaches only the logical screen.
    SDL_RenderClear(renderer_);
    // The bars round a letterboxed picture stay black; the picture's own
    // area takes the background colour.
    const SDL_Color bg = toSdl(list.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    const SDL_FRect all{0, 0, list.screenSize.x, list.screenSize.y};
    SDL_RenderFillRectF(renderer_, &all);
    // Puts the flag and the renderer in step, as setClip assumes.
    clipOn_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const DrawCommand& cmd : list.commands) {
        setClip(cmd);
        // Corners bl, tl, tr, br with y flipped to the renderer's top-left origin.
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = {cmd.corners[i].x, screenHeight_ - cmd.corners[i].y};
        switch (cmd.kind) {
            case DrawCommand::Kind::Rect:
                quad(p, cmd.color, nullptr, cmd.uv);
                break;
            case DrawCommand::Kind::Sprite:
                sprite(cmd, p);
                break;
            case DrawCommand::Kind::Text: {
                // The text helper takes its corners from the top left: tl, tr, br, bl.
                SDL_FPoint q[4] = {p[1], p[2], p[3], p[0]};
                TextStyle style;
                style.title = cmd.font == "title";
                style.outline = cmd.outline;
                style.outlineWidth = cmd.outlineWidth;
                style.shadow = cmd.shadow;
                // The offset is y up in the list, so its sign turns with the axis.
                style.shadowOffset = {cmd.shadowOffset.x, -cmd.shadowOffset.y};
                text_.draw(q, cmd.text, cmd.fontSize, cmd.alignment, cmd.color, style);
                break;
            }
            case DrawCommand::Kind::Triangles:
                triangles(cmd);
                break;
        }
    }
    // A clipped last command leaves its clip on, which would cut the names below and the next
    // frame's background.
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    // Names go on top of everything, unclipped, when the overlay asks.
    if (list.showNames)
        for (const DrawCommand& cmd : list.commands) {
            if (cmd.kind == DrawCommand::Kind::Text || cmd.kind == DrawCommand::Kind::Triangles)
                continue;
            SDL_FPoint p[4];
            for (int i = 0; i < 4; ++i)
                p[i] = {cmd.corners[i].x, screenHeight_ - cmd.corners[i].y};
            name(cmd, p);
        }
    // Comes after the names, which draw text as well, so that scaled_ has seen the whole frame
    // before it drops what went unused.
    text_.endFrame();
    scaled_.endFrame();
}

}  // namespace eng
