// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.h"

namespace eng {

struct RunOptions {
    bool headless = false;
    std::int64_t frames = 0;  // 0: until quit
    double frameTime = 0;     // 0: real frame time (window) or 1/60 (headless)
    std::string dataDir;      // empty: the platform default
    std::string assetsDir;    // empty: found next to the executable or the sources
    std::string screenshot;
    std::string script;
    std::string scene;  // a developer scene to start in; empty: the game
    LogLevel logLevel = LogLevel::Info;
    bool help = false;
};

struct RunOptionsResult {
    RunOptions options;
    std::string error;  // empty when the command line was fine
    bool ok() const { return error.empty(); }
};

// `args` excludes the program name. Accepts "--opt value" and "--opt=value".
RunOptionsResult parseRunOptions(const std::vector<std::string>& args);
std::string runOptionsUsage(const std::string& program);

}  // namespace eng
