/*
 * Checks whole-file writes and reads inside temporary folders. A write reports failure through its
 * return value and an error string, and a read gives an optional-like result. That keeps a missing
 * file distinct from an empty one.
 */
#include "engine/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(FileIo, WriteCreatesFoldersAndReplacesWholeFile) {
    test::TempDir dir;
    const fs::path file = dir / "a/b/data.txt";
    std::string error;
    ASSERT_TRUE(eng::writeFileAtomically(file, "a much longer first text", error)) << error;
    // The explicit length 3 keeps the embedded zero byte; a plain literal would stop after x.
    // Being shorter than the first text, it also shows that no old tail remains.
    ASSERT_TRUE(eng::writeFileAtomically(file, std::string("x\0y", 3), error)) << error;
    EXPECT_EQ(eng::readFileText(file), std::string("x\0y", 3));
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);  // no temp file left behind
}

TEST(FileIo, FailedWriteLeavesTheOldFileAndSaysWhy) {
    test::TempDir dir;
    const fs::path blocker = dir / "blocker";
    std::string error;
    ASSERT_TRUE(eng::writeFileAtomically(blocker, "old", error));
    // The parent of the target is a plain file, so the write cannot happen.
    EXPECT_FALSE(eng::writeFileAtomically(blocker / "child.txt", "new", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(eng::readFileText(blocker), "old");
}

TEST(FileIo, ReadingMissingFileOrFolderGivesNothing) {
    test::TempDir dir;
    EXPECT_FALSE(eng::readFileText(dir / "missing"));
    EXPECT_FALSE(eng::readFileText(dir.path()));
    std::string error;
    ASSERT_TRUE(eng::writeFileAtomically(dir / "empty", "", error));
    // An empty file is a successful read of empty text, unlike the two failures above.
    EXPECT_EQ(eng::readFileText(dir / "empty"), "");
}

}  // namespace
