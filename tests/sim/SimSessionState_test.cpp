// Each session saves into its own scratch folder, gone when the session ends,
// so two runs on one machine never delete each other's files.
#include "sim/SimSessionState.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(SimScratchFolder, EachSessionHasItsOwnFolderRemovedAtTheEnd) {
    std::filesystem::path first;
    {
        sim::SimScratchFolder a;
        sim::SimScratchFolder b;
        ASSERT_NE(a.path, b.path);
        EXPECT_TRUE(std::filesystem::is_directory(a.path));
        EXPECT_TRUE(std::filesystem::is_directory(b.path));
        first = a.path;
        std::filesystem::create_directories(a.path / "nested");
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}
