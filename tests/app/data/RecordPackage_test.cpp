/*
 * Follows a record's asset package from opening to release. Load turns the record's path into a
 * folder under AssetBundles, has the store open it and keeps the result, from which LoadTemplate
 * and LoadSprite then answer; Unload gives it up. Whether the package is really closed at that
 * point depends on the store's keepUnloadedPackages setting. Packages are real folders in a
 * temporary directory, and some tests rewrite a sprite with another width to see whether files
 * were read again. The last test checks that an open package survives when a manifest moves its
 * records.
 */
#include "app/data/RecordPackage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/data/Manifests.h"
#include "app/data/RecordPackageFixture.h"
#include "engine/assets/asset_package.h"
#include "engine/log.h"

namespace {

class RecordPackageTest : public test::RecordPackageFixture {
protected:
    // Written before each test body, so trucks/pizza can be opened at once; the package object
    // itself starts closed.
    RecordPackageTest() { addPackage("trucks/pizza", {"truck_pizza"}, {"bg_pizza_t1"}); }
    app::RecordPackage package;
};

TEST_F(RecordPackageTest, OpensTheFolderOfThePathInLowerCase) {
    eng::LogCapture log;
    ASSERT_TRUE(package.Load(store, "Trucks/Pizza", "truck 0"));
    ASSERT_TRUE(package.IsLoaded());
    EXPECT_EQ(package.Package()->id(), "AssetBundles/trucks/pizza");
    EXPECT_NE(package.LoadTemplate("truck_pizza"), nullptr);
    EXPECT_EQ(package.LoadSprite("bg_pizza_t1")->width, 64);
    // Opening what is open reads nothing again.
    const auto opened = package.Package();
    EXPECT_TRUE(package.Load(store, "Trucks/Pizza", "truck 0"));
    EXPECT_EQ(package.Package(), opened);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RecordPackageTest, PathsThatLeaveThePackageFolderAreRefusedOnce) {
    // Every one of these exists on disk from the streaming root's view.
    std::filesystem::create_directories(dir / "outside");
    std::filesystem::create_directories(dir / "AssetBundles");
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"", "truck 9 names no asset package"},
        {".", "truck 9 names no asset package"},
        {"../outside", "Refused truck 9 asset package path '../outside'"},
        {"trucks/../../outside", "Refused truck 9 asset package path 'trucks/../../outside'"},
        {"/tmp", "Refused truck 9 asset package path '/tmp'"},
        {"C:/Windows", "Refused truck 9 asset package path 'C:/Windows'"},
        {"..\\outside", "Refused truck 9 asset package path '..\\outside'"},
    };
    for (const Case& c : cases) {
        // A fresh object for each path, because the refusal is logged once per object: the second
        // Load fails again but adds no line.
        app::RecordPackage refused;
        eng::LogCapture log;
        EXPECT_FALSE(refused.Load(store, c.path, "truck 9")) << c.path;
        EXPECT_FALSE(refused.IsLoaded()) << c.path;
        EXPECT_TRUE(log.containsPart(c.logged)) << c.path;
        EXPECT_EQ(log.lines().size(), 1u) << c.path;
        EXPECT_FALSE(refused.Load(store, c.path, "truck 9")) << c.path;
        EXPECT_EQ(log.lines().size(), 1u) << c.path << ": logged again";
    }
    // The refusals come before the store opens anything.
    EXPECT_TRUE(store.loadedPackages().empty());
}

TEST_F(RecordPackageTest, AMissingPackageIsLoggedOnceAndTriedAgain) {
    eng::LogCapture log;
    EXPECT_FALSE(package.Load(store, "trucks/taco", "truck 2"));
    EXPECT_TRUE(log.contains(
        "The asset package AssetBundles/trucks/taco of truck 2 is missing; its art is left out"));
    EXPECT_FALSE(package.Load(store, "trucks/taco", "truck 2"));
    EXPECT_EQ(log.lines().size(), 1u);
    // With no package open, the lookup returns null quietly, as the failed Load has already been
    // logged.
    EXPECT_EQ(package.LoadTemplate("truck_taco"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    // It arrives later: the next request opens it.
    addPackage("trucks/taco", {"truck_taco"}, {});
    // The earlier failure silences the message but not the attempt: Load looks for the folder
    // again and now succeeds.
    EXPECT_TRUE(package.Load(store, "trucks/taco", "truck 2"));
    EXPECT_NE(package.LoadTemplate("truck_taco"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RecordPackageTest, AMissingAssetIsLoggedByName) {
    ASSERT_TRUE(package.Load(store, "trucks/pizza", "truck 0"));
    // Captured after the load, so the two lines counted are the two failed lookups.
    eng::LogCapture log;
    EXPECT_EQ(package.LoadTemplate("truck_burger"), nullptr);
    EXPECT_FALSE(package.LoadSprite("bg_pizza_t4"));
    EXPECT_TRUE(log.contains("Loaded asset truck_burger is null."));
    EXPECT_TRUE(log.contains("Loaded asset bg_pizza_t4 is null."));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(RecordPackageTest, UnloadDropsThePackageWithItsObjectsAndTheNextLoadReadsAgain) {
    ASSERT_TRUE(package.Load(store, "trucks/pizza", "truck 0"));
    const auto first = package.Package();
    package.Unload();
    EXPECT_FALSE(package.IsLoaded());
    EXPECT_EQ(package.Package(), nullptr);
    // The test's own pointer keeps the object alive, yet unloading has closed it for this holder
    // too.
    EXPECT_FALSE(first->isLoaded());
    EXPECT_EQ(store.loadedPackage("AssetBundles/trucks/pizza"), nullptr);
    addPackage("trucks/pizza", {"truck_pizza"}, {"bg_pizza_t1"}, 128);
    ASSERT_TRUE(package.Load(store, "trucks/pizza", "truck 0"));
    // Holding the first package also keeps its address in use, so a different pointer means a new
    // package.
    EXPECT_NE(package.Package(), first);
    EXPECT_EQ(package.LoadSprite("bg_pizza_t1")->width, 128);
    package.Unload();
    package.Unload();  // nothing open: nothing happens
    EXPECT_FALSE(package.IsLoaded());
}

TEST_F(RecordPackageTest, AStoreThatKeepsItsPackagesHandsTheSameOneBackAfterUnload) {
    store.keepUnloadedPackages(true);
    ASSERT_TRUE(package.Load(store, "trucks/pizza", "truck 0"));
    const auto first = package.Package();
    const auto tmpl = package.LoadTemplate("truck_pizza");
    package.Unload();
    EXPECT_FALSE(package.IsLoaded());
    // Kept open with what it loaded: nothing is read from the folder again.
    EXPECT_TRUE(first->isLoaded());
    addPackage("trucks/pizza", {"truck_pizza"}, {"bg_pizza_t1"}, 128);
    ASSERT_TRUE(package.Load(store, "trucks/pizza", "truck 0"));
    EXPECT_EQ(package.Package(), first);
    EXPECT_EQ(package.LoadTemplate("truck_pizza"), tmpl);
    // Still 64 although the file now says 128: the kept package answers from what it read the
    // first time.
    EXPECT_EQ(package.LoadSprite("bg_pizza_t1")->width, 64);
    // Without keeping, the same unload drops it and the next load reads the new files.
    store.keepUnloadedPackages(false);
    package.Unload();
    EXPECT_FALSE(first->isLoaded());
    ASSERT_TRUE(package.Load(store, "trucks/pizza", "truck 0"));
    EXPECT_NE(package.Package(), first);
    EXPECT_EQ(package.LoadSprite("bg_pizza_t1")->width, 128);
}

TEST_F(RecordPackageTest, UnloadAfterTheStoreWentAwayDropsThePackageItself) {
    std::shared_ptr<eng::AssetPackage> opened;
    {
        // Ends before the unload, with keeping switched on. The record's package must then close
        // its contents itself, since no store is left to hold them.
        eng::AssetStore shortLived(dir.path(), dir / "Resources");
        shortLived.keepUnloadedPackages(true);
        ASSERT_TRUE(package.Load(shortLived, "trucks/pizza", "truck 0"));
        opened = package.Package();
    }
    package.Unload();
    EXPECT_FALSE(package.IsLoaded());
    EXPECT_FALSE(opened->isLoaded());
}

TEST_F(RecordPackageTest, ACopyStartsWithoutThePackage) {
    ASSERT_TRUE(package.Load(store, "trucks/pizza", "truck 0"));
    // Copies do not share the open package; a copy has to call Load for itself.
    app::RecordPackage copy = package;
    EXPECT_FALSE(copy.IsLoaded());
    app::RecordPackage assigned;
    ASSERT_TRUE(assigned.Load(store, "trucks/pizza", "truck 0"));
    // Assignment drops what the target had open, even though another object uses the same folder.
    assigned = app::RecordPackage();
    EXPECT_FALSE(assigned.IsLoaded());
    // The original keeps its own.
    EXPECT_TRUE(package.IsLoaded());
}

}  // namespace

namespace {

class RecordMoveTest : public test::RecordPackageFixture {};

// Moving a record must carry its package along, unlike copying it, or growth of the manifest would
// silently lose art in use.
TEST_F(RecordMoveTest, AManifestGrowingKeepsTheOpenPackagesOfItsRecords) {
    addPackage("kingdoms/k0", {}, {"k0_far"});
    app::WorldManifest kingdoms;
    app::WorldData first;
    first.id = 0;
    first.backgroundSpriteAssetPath = "kingdoms/k0";
    first.farBGSpriteName = "k0_far";
    kingdoms.Set(0, first);
    // Good until the manifest grows; the loop below may move the record, so it is looked up again
    // afterwards.
    const app::WorldData& stored = *kingdoms.Find(0);
    ASSERT_TRUE(stored.LoadAndGetBackgroundSpriteAsset(store, "k0_far"));
    const auto package = stored.AssetBundle();
    // Enough records for the storage to move the first one.
    for (int id = 1; id < 40; ++id) {
        app::WorldData more;
        more.id = id;
        kingdoms.Set(id, more);
    }
    EXPECT_EQ(kingdoms.Find(0)->AssetBundle(), package);
    kingdoms.Find(0)->UnloadAssetBundle();
    EXPECT_FALSE(package->isLoaded());
}

}  // namespace
