/*
 * Picks the data folder from environment variables and the assets folder by probing around the
 * running executable; it creates neither.
 */
#include "main/app_paths.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/log.h"
#include "engine/source_dir.h"

namespace fs = std::filesystem;

namespace qg {
namespace {

// Unset becomes empty, because a std::string must not be built from null.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The /proc link names the real binary even when argv0 is a bare name found through PATH; argv0 is
// only the fallback.
fs::path executableDir(const std::string& argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

}  // namespace

std::string defaultDataDir() {
    // The XDG rules say relative values are to be ignored.
    fs::path xdg = env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return (xdg / "quilogrubble").string();
    std::string home = env("HOME");
    if (!home.empty()) return (fs::path(home) / ".local/share/quilogrubble").string();
    eng::Log::warning("Neither XDG_DATA_HOME nor HOME is set; keeping data in ./quilogrubble-data");
    return "quilogrubble-data";
}

std::string findAssetsDir(const std::string& argv0) {
    fs::path dir = executableDir(argv0);
    // Order is priority: from /opt/q/bin, /opt/q/bin/assets is tried before
    // /opt/q/share/quilogrubble/assets.
    std::vector<fs::path> candidates = {
        dir / "assets",          dir / "../share/quilogrubble/assets",
        dir / "../../assets",  // build-x/src/main/quilogrubble in a checkout
        dir / "../../../assets", fs::path(eng::SourceDir()) / "assets",
    };
    std::error_code ec;
    // With ec, a failed lookup counts as no directory instead of throwing, so the search goes on.
    for (const fs::path& c : candidates)
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
    return "";
}

}  // namespace qg
