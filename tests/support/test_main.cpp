#include <gtest/gtest.h>

#include "engine/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; keep the console for real trouble.
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    return RUN_ALL_TESTS();
}
