// Command line of quilogrubble-replay:
//
//   quilogrubble-replay --moves FILE [--kingdom K] [--level L] [--seed S]
//                       [--fps N] [--headless | --window] [--assets DIR]
//                       [--log info|warning|error|none]
//                       [--screenshot FILE [--at FRAME]]
//
// --screenshot (window only) saves the picture after frame FRAME, or after
// the last frame when --at is not given or lies beyond the run.
//
// Values go as "--opt value" or "--opt=value".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.h"

namespace replay {

struct ReplayOptions {
    int kingdom = 0;
    int level = 0;
    std::int32_t seed = 1;
    int fps = 60;  // the fixed frame step is 1 / fps in both modes
    bool window = false;
    std::string movesFile;
    std::string assetsDir;  // empty: QG_ASSETS, else the source tree's assets
    // The board view warns about every combo word it has no translation for.
    eng::LogLevel logLevel = eng::LogLevel::Error;
    bool help = false;
    std::string screenshot;
    std::int64_t screenshotFrame = 0;  // 0: after the last frame

    double frameTime() const { return 1.0 / fps; }
};

struct ReplayOptionsResult {
    ReplayOptions options;
    std::string error;  // empty when the command line was fine
    bool ok() const { return error.empty(); }
};

// `args` excludes the program name.
ReplayOptionsResult ParseReplayOptions(const std::vector<std::string>& args);
std::string ReplayUsage();

}  // namespace replay
