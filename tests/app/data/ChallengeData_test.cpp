// The shipped challenges load without a log line, in the order of their
// ids, each with as many thresholds as rewards; a file that does not fit is
// logged and left out while the others load.
#include "app/data/ChallengeData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

std::filesystem::path challengeAssets() {
    const char* env = std::getenv("QG_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

TEST(ChallengeDataTest, TheShippedChallengesLoadInOrder) {
    eng::AssetStore store(challengeAssets(), challengeAssets() / "Resources");
    eng::LogCapture capture;
    const std::vector<app::ChallengeData> all = app::ChallengeData::LoadAll(store);
    EXPECT_TRUE(capture.lines().empty());
    ASSERT_GE(all.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].ID, static_cast<int>(i));
        EXPECT_TRUE(all[i].Problem().empty()) << all[i].ID;
        EXPECT_GT(all[i].NumDiamondsToEnter, 0);
        for (int threshold : all[i].thresholds)
            EXPECT_LE(threshold, all[i].TotalFollowers()) << all[i].ID;
    }
}

TEST(ChallengeDataTest, AFileThatDoesNotFitIsLeftOut) {
    test::TempDir dir;
    const std::filesystem::path folder = dir.path() / "Resources" / "Data" / "Challenges";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "a.json") << R"({"ID":1,"Nodes":[{"FollowerValue":2}]})";
    std::ofstream(folder / "b.json") << R"({"ID":2,"Nodes":[]})";
    std::ofstream(folder / "c.json")
        << R"({"ID":3,"Nodes":[{"FollowerValue":1}],"thresholds":[1]})";
    std::ofstream(folder / "d.json") << "not json";
    eng::AssetStore store(dir.path(), dir.path() / "Resources");
    eng::LogCapture capture;
    const std::vector<app::ChallengeData> all = app::ChallengeData::LoadAll(store);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].ID, 1);
    EXPECT_EQ(capture.lines().size(), 3u);
}

}  // namespace
