/*
 * Opens the window and renderer and does the work around each world step: pollEvents passes on
 * input and size changes, frameDelta gives the step's length, endFrame paints and presents.
 * pollEvents also stamps the start of the frame, which endFrame needs to work out how long to
 * sleep, so it has to come first. When no display, window or renderer can be had, create returns
 * null and the caller can go on without one.
 */
#include "engine/backend/sdl_backend.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/sdl_input.h"
#include "engine/backend/sdl_painter.h"
#include "engine/backend/sdl_screenshot.h"
#include "engine/log.h"
#include "engine/world.h"

namespace eng {
namespace {

// Long stalls (a debugger, a dragged window) must not arrive as one huge step.
constexpr double kMaxRealDelta = 0.1;
// Serves as the first frame's length, when nothing has been measured yet, and as the shortest
// frame when vsync does not set the pace.
constexpr double kFallbackFrame = 1.0 / 60.0;

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x && *x) || (w && *w);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlOptions& options) {
    if (!haveDisplay()) {
        Log::info("No display (DISPLAY and WAYLAND_DISPLAY are unset); running headless");
        return nullptr;
    }
    // SDL has to be told this because SDL_MAIN_HANDLED leaves the program's own main in place.
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::info(std::string("No display (") + SDL_GetError() + "); running headless");
        return nullptr;
    }
    // From here on an early return destroys the object, and its destructor releases whatever was
    // already created.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->options_ = options;
    // SDL reads this hint when a texture is created, so it is set before the painter exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.windowWidth, options.windowHeight,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) {
        Log::info(std::string("Cannot open a window (") + SDL_GetError() + "); running headless");
        return nullptr;
    }
    b->renderer_ =
        SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The second try gives up hardware drawing and vsync rather than the window.
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        Log::info(std::string("Cannot create a renderer (") + SDL_GetError() +
                  "); running headless");
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->renderer_, &info);
    // Reads what was granted, not what was asked for; endFrame sleeps when this is false.
    b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_RenderSetLogicalSize(b->renderer_, static_cast<int>(options.logicalSize.x),
                             static_cast<int>(options.logicalSize.y));
    if (!options.iconPath.empty()) {
        if (SDL_Surface* sheet = IMG_Load(options.iconPath.c_str())) {
            const Rect& a = options.iconArea;
            // The area is in fractions of the sheet with y counted from the bottom, while SDL
            // counts from the top. On a sheet 512 high, y 0.25 and height 0.25 give yMax 0.5, so
            // the cut starts at row 256 and is 128 high.
            SDL_Rect from{
                static_cast<int>(a.x * sheet->w), static_cast<int>((1 - a.yMax()) * sheet->h),
                static_cast<int>(a.width * sheet->w), static_cast<int>(a.height * sheet->h)};
            SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(
                0, std::max(1, from.w), std::max(1, from.h), 32, SDL_PIXELFORMAT_RGBA32);
            if (icon) {
                // With blending off the pixels are copied with their alpha instead of being mixed
                // into the empty surface.
                SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(sheet, &from, icon, nullptr);
                SDL_SetWindowIcon(b->window_, icon);
                SDL_FreeSurface(icon);
            }
            SDL_FreeSurface(sheet);
        } else {
            Log::warning("Window icon " + options.iconPath + " not loaded (" + IMG_GetError() +
                         "); using the desktop's default");
        }
    }
    if (options.fullscreen) b->setFullscreen(true);
    b->input_ = std::make_unique<SdlInput>(options.logicalSize);
    b->painter_ =
        std::make_unique<SdlPainter>(b->renderer_, options.fontPath, options.titleFontPath);
    Log::info(std::string("Window open, renderer ") + info.name);
    return b;
}

SdlBackend::~SdlBackend() {
    painter_.reset();  // textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::openURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::warning("Could not open " + url + ": " + SDL_GetError());
}

// The handler is also called at once with the present size, so its owner need not wait for a first
// resize. The size is in output pixels, which can exceed the window's own units on a high-DPI
// screen.
void SdlBackend::setScreenSizeHandler(std::function<void(int, int)> handler) {
    screenSize_ = std::move(handler);
    int w = 0, h = 0;
    if (screenSize_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) screenSize_(w, h);
}

void SdlBackend::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Fullscreen could not be ") + (on ? "entered" : "left") + ": " +
                     SDL_GetError());
        return;
    }
    // Changed only after SDL agreed, so a failed switch leaves the flag matching the window and
    // the next toggle tries the same change again.
    fullscreen_ = on;
    Log::info(on ? "Fullscreen on" : "Fullscreen off");
}

namespace {

bool isFullscreenToggle(const SDL_Event& e) {
    // Key repeats are ignored, or holding the key would flip the mode again and again.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_F11 ||
           ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

bool SdlBackend::pollEvents(World& world) {
    frameStart_ = SDL_GetPerformanceCounter();
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
        // The key press that toggles is kept from the game, so Alt+Enter does not also act as
        // Enter.
        if (isFullscreenToggle(e)) {
            setFullscreen(!fullscreen_);
            continue;
        }
        // A quit does not end the loop; the remaining events are still handled before false is
        // returned.
        if (!input_->handle(e, world)) running = false;
        int w = 0, h = 0;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            screenSize_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0)
            screenSize_(w, h);
        // This handler gets window units, not pixels, and is skipped in fullscreen so that it
        // hears of windowed sizes only.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESIZED && windowSize_ &&
            !fullscreen_)
            windowSize_(e.window.data1, e.window.data2);
    }
    // Compared once the queue is empty, so a pause and resume within one batch reports nothing.
    if (input_->paused() != reportedPaused_) {
        reportedPaused_ = input_->paused();
        if (pauseHandler_) pauseHandler_(reportedPaused_);
    }
    return running;
}

double SdlBackend::frameDelta() {
    if (options_.fixedFrameTime > 0) return options_.fixedFrameTime;
    Uint64 now = SDL_GetPerformanceCounter();
    // A counter of 0 marks the first call. Later ones measure from the previous call, and the
    // clamp below turns a 2 second stall into 0.1.
    double dt = lastCounter_ == 0 ? kFallbackFrame
                                  : static_cast<double>(now - lastCounter_) /
                                        static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return std::clamp(dt, 0.0, kMaxRealDelta);
}

void SdlBackend::endFrame(World& world) {
    const DrawList& list = world.drawList();
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    // The draw list decides the logical size. The input must get the same size, or pointer
    // positions would no longer match what is drawn.
    if (lw != static_cast<int>(list.screenSize.x) || lh != static_cast<int>(list.screenSize.y)) {
        SDL_RenderSetLogicalSize(renderer_, static_cast<int>(list.screenSize.x),
                                 static_cast<int>(list.screenSize.y));
        input_->setLogicalSize(list.screenSize);
    }
    painter_->paint(list);
    // Taken after painting but before the present, since the back buffer's content is not reliable
    // afterwards.
    for (const std::string& file : screenshots_)
        if (!saveScreenshot(renderer_, file)) ++screenshotFailures_;
    screenshots_.clear();
    SDL_RenderPresent(renderer_);

    // Without vsync (software renderers, or a minimised window) a measured-time
    // loop would spin the CPU.
    if ((!vsync_ || input_->paused()) && options_.fixedFrameTime <= 0) {
        // Time used since pollEvents: with 4 ms spent, about 12.67 ms of the 1/60 second remain,
        // and the cast makes that a 12 ms sleep.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < kFallbackFrame)
            SDL_Delay(static_cast<Uint32>((kFallbackFrame - spent) * 1000.0));
    }
}

}  // namespace eng
