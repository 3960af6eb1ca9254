#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/source_dir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; keep the console for real trouble.
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    // Run by hand the suites find the checkout's assets as ctest gives them;
    // a QG_ASSETS of the caller's own still wins.
    const std::string assets = std::string(eng::SourceDir()) + "/assets";
    setenv("QG_ASSETS", assets.c_str(), 0);
    return RUN_ALL_TESTS();
}
