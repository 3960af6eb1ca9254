// A real window: portrait, the 1080x1920 logical screen letterboxed in a
// resizable window, painted from the world's draw list every frame.
//
// Desktop conventions: F11 and Alt+Enter toggle fullscreen (the desktop's
// size, still letterboxed); the window reports its size as the user leaves
// it, so the game can reopen it at that size; losing focus pauses the
// application (the game saves and the sound stops) until focus returns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/frame_driver.h"
#include "engine/math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class SdlInput;
class SdlPainter;

struct SdlOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    Vec2 logicalSize{1080, 1920};
    double fixedFrameTime = 0;  // 0: measured, capped, with vsync
    std::string title = "Quilogrubble";
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Labels asking for "title"; a missing file falls back to fontPath.
    std::string titleFontPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    std::string iconPath;       // PNG; empty or missing: the desktop's default icon
    Rect iconArea{0, 0, 1, 1};  // part of it, as texture coordinates (v up)
    bool fullscreen = false;
};

class SdlBackend : public FrameSource {
public:
    // Null (with an info line) when there is no display to open a window on.
    static std::unique_ptr<SdlBackend> create(const SdlOptions& options);
    ~SdlBackend() override;

    bool pollEvents(World& world) override;
    double frameDelta() override;
    void endFrame(World& world) override;

    // Saved after the current frame is painted, before it is shown.
    void requestScreenshot(std::string file) { screenshots_.push_back(std::move(file)); }
    int screenshotFailures() const { return screenshotFailures_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Told the window's size in pixels now and whenever it changes.
    void setScreenSizeHandler(std::function<void(int width, int height)> handler);

    // Told the window's size in screen points after the user resized it (not in fullscreen).
    void setWindowSizeHandler(std::function<void(int width, int height)> handler) {
        windowSize_ = std::move(handler);
    }
    // Told when the application pauses or resumes (focus, minimise).
    void setPauseHandler(std::function<void(bool paused)> handler) {
        pauseHandler_ = std::move(handler);
    }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);

    // Hands the address to the desktop (browser); failures are logged.
    static void openURL(const std::string& url);

private:
    SdlBackend() = default;

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlPainter> painter_;
    std::vector<std::string> screenshots_;
    std::function<void(int, int)> screenSize_;
    std::function<void(int, int)> windowSize_;
    std::function<void(bool)> pauseHandler_;
    bool fullscreen_ = false;
    bool reportedPaused_ = false;
    int screenshotFailures_ = 0;
    bool vsync_ = false;
    unsigned long long lastCounter_ = 0;
    unsigned long long frameStart_ = 0;
};

}  // namespace eng
