// Where the shipped assets are: QG_ASSETS when ctest sets it, else the
// checkout's own folder. One definition for every fixture header that needs it.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace test {

inline std::filesystem::path assetsRoot() {
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return std::filesystem::path(__FILE__).parent_path() / "../../assets";
}

}  // namespace test
