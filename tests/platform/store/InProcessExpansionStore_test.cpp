/*
 * Checks when the in-process expansion store reports its folder and main file. By default the
 * answer depends on whether the asset folder exists. A test can instead force presence, take
 * storage away, or make the file arrive some seconds after the download is requested, measured by
 * a clock the test supplies.
 */
#include "platform/store/InProcessExpansionStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

using platform::InProcessExpansionStore;

TEST(InProcessExpansionStoreTest, ByDefaultTheAssetFolderIsTheExpansionFile) {
    test::TempDir dir;
    InProcessExpansionStore present(dir.path());
    ASSERT_TRUE(present.runsOnStorePlatform());
    auto folder = present.expansionFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(present.mainExpansionPath(*folder), dir.path().string());

    InProcessExpansionStore missing(dir.path() / "nope");
    // The folder is handed out even though nothing exists there; only the file lookup shows that
    // it is missing.
    EXPECT_FALSE(missing.mainExpansionPath(*missing.expansionFolder()));
    EXPECT_FALSE(missing.mainExpansionPath("/elsewhere"));
}

TEST(InProcessExpansionStoreTest, ArrivesTheGivenSecondsAfterTheDownloadIsRequested) {
    double now = 10;
    InProcessExpansionStore store("/game/assets", [&] { return now; });
    store.setArrivesAfterRequest(2);
    const std::string folder = *store.expansionFolder();
    now = 50;  // no request yet: nothing arrives however long we wait
    EXPECT_FALSE(store.mainExpansionPath(folder));
    store.fetchExpansion();
    now = 51.5;
    EXPECT_FALSE(store.mainExpansionPath(folder));
    // Requested at 50 with a delay of 2, so the file is there from 52 on, the exact moment
    // included.
    now = 52;
    EXPECT_TRUE(store.mainExpansionPath(folder));
    EXPECT_EQ(store.count("fetchExpansion"), 1);
}

TEST(InProcessExpansionStoreTest, UnavailableStorageHidesFolderAndFileAndARefusedRequestThrows) {
    InProcessExpansionStore store("/game/assets");
    store.setPresent(true);
    store.setStorageAvailable(false);
    // Missing storage wins over the forced presence set above.
    EXPECT_FALSE(store.expansionFolder());
    EXPECT_FALSE(store.mainExpansionPath("/game/assets"));
    store.failCalls("fetchExpansion", "store refused");
    EXPECT_THROW(store.fetchExpansion(), platform::ServiceError);
    // The refused request is recorded although it threw.
    EXPECT_EQ(store.count("fetchExpansion"), 1);
}

}  // namespace
