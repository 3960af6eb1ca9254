// What the game asks of the running application: its folders, the device's
// language and id, the screen, power and background settings, and opening
// web pages.
//
// A plain object built by the program's entry point (the data folder, the
// streaming-assets folder and the locale come from there, so tests pass
// their own). The window backend keeps the screen size and the URL handler
// up to date; without a handler an accepted URL is only logged.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace eng {

class Application {
public:
    static constexpr std::string_view kVersion = "1.0.17";
    // sleepTimeout values.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    // Creates the data folder when missing (logs an error if it cannot).
    // locale is a POSIX locale name such as "nl_NL.UTF-8".
    Application(std::filesystem::path dataFolder, std::filesystem::path streamingAssetsFolder,
                std::string_view locale);

    const std::filesystem::path& persistentDataPath() const { return dataFolder_; }
    const std::filesystem::path& streamingAssetsPath() const { return assetsFolder_; }
    std::string_view version() const { return kVersion; }

    // English name of the locale's language ("Dutch"), or "Unknown".
    const std::string& systemLanguage() const { return language_; }
    static std::string languageFromLocale(std::string_view locale);
    // LC_ALL, then LC_MESSAGES, then LANG: the first one set.
    static std::string localeFromEnvironment();

    // 32 hex digits, made on first use and kept in "<data>/device-id" so that
    // it stays the same across runs (the save file names carry it).
    const std::string& deviceId();

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Also resets the safe area to the whole screen; a backend that knows of
    // notches sets it afterwards.
    void setScreenSize(int width, int height);
    const Rect& safeArea() const { return safeArea_; }
    void setSafeArea(const Rect& area) { safeArea_ = area; }

    bool runInBackground() const { return runInBackground_; }
    void setRunInBackground(bool run) { runInBackground_ = run; }
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    // Only http:// and https:// addresses are opened; anything else is
    // refused with a warning. True when accepted.
    bool openURL(std::string_view url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    void setURLHandler(std::function<void(const std::string&)> handler) {
        urlHandler_ = std::move(handler);
    }

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path assetsFolder_;
    std::string language_;
    std::string deviceId_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    Rect safeArea_{0, 0, 1080, 1920};
    bool runInBackground_ = false;
    int sleepTimeout_ = kSystemSleepSetting;
    std::vector<std::string> openedURLs_;
    std::function<void(const std::string&)> urlHandler_;
};

}  // namespace eng
