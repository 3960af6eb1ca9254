// A real window: portrait, the 1080x1920 logical screen scaled to fit,
// painted from the world's draw list every frame.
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
    int screenshotFailures_ = 0;
    bool vsync_ = false;
    unsigned long long lastCounter_ = 0;
    unsigned long long frameStart_ = 0;
};

}  // namespace eng
