/*
 * Checks how AvatarPackages loads, refuses, reloads and unloads the avatar's texture, data and
 * outfit packages. The fixture writes small package folders into a temporary directory and points
 * AvatarPackages at a store over them, while Main's static maps give the outfit paths and receive
 * the loaded outfits. As all of that state is static, it is reset around each test. The last test
 * does the same with the real asset folder.
 */
#include "app/avatar/AvatarPackages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/avatar/PlayerSpine.h"
#include "app/data/Manifests.h"
#include "app/shell/Main.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

using app::AvatarPackages;
using app::Main;

// The smallest template the tests need: a name to compare and a PlayerSpine component.
constexpr const char* kAvatar =
    R"({"name": "PlayerAvatar", "rect": {}, "components": [{"type": "PlayerSpine"}]})";

class AvatarPackagesTest : public ::testing::Test {
protected:
    AvatarPackagesTest() {
        // Clears what an earlier test may have left in the statics, and has to come before the
        // store is set.
        reset();
        AvatarPackages::setStore(&store);
        write("AssetBundles/avatar/universal/textures/sprites.json", R"({"sprites": []})");
        write("AssetBundles/avatar/universal/data/PlayerAvatar.prefab.json", kAvatar);
        for (const char* name : {"chef", "pirate"})
            write(std::string("AssetBundles/avatar/costumes/") + name + "/sprites.json",
                  R"({"sprites": []})");
        // Outfit 3 is spelt with capitals while its folder is lower case, so it loads only if
        // letter case makes no difference. Outfit 9 names a folder that is not created.
        Main::outfitAssetBundlePaths = {{3, "Avatar/Costumes/Chef"},
                                        {7, "avatar/costumes/pirate"},
                                        {9, "avatar/costumes/gone"}};
    }
    // The body runs before the members are destroyed, so the statics are cleared while the store
    // and its folder still exist.
    ~AvatarPackagesTest() override { reset(); }
    static void reset() {
        AvatarPackages::resetForTests();
        Main::outfitAssetBundles.clear();
        Main::outfitAssetBundlePaths.clear();
    }
    // The temporary stream closes at the end of its statement, so the file is complete before a
    // test loads it.
    void write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::size_t loadedOutfits() const { return Main::outfitAssetBundles.size(); }

    // Must stay above the store, whose initializer uses this folder's path; members are built in
    // the order they are declared.
    test::TempDir dir;
    eng::AssetStore store{dir.path(), dir / "Resources"};
};

TEST_F(AvatarPackagesTest, StartUpWithoutAnOutfitLoadsTexturesAndDataOnly) {
    eng::LogCapture log;
    AvatarPackages::LoadInitAvatarResources(AvatarPackages::kNoOutfit);
    EXPECT_NE(AvatarPackages::avatarTextureBundle(), nullptr);
    EXPECT_NE(AvatarPackages::avatarDataBundle(), nullptr);
    ASSERT_NE(AvatarPackages::AvatarPrefab(), nullptr);
    EXPECT_EQ(AvatarPackages::AvatarPrefab()->name, "PlayerAvatar");
    EXPECT_EQ(loadedOutfits(), 0u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AvatarPackagesTest, TheWornOutfitLoadsOnceAndUnknownOutfitsNotAtAll) {
    AvatarPackages::LoadInitAvatarResources(3);
    // The start-up load has already brought in outfit 3, so this second request must neither add
    // an entry nor open another package.
    AvatarPackages::LoadOutfitAssetBundle(3);
    ASSERT_EQ(loadedOutfits(), 1u);
    EXPECT_EQ(store.loadedPackages().size(), 3u);  // textures, data, chef
    // Capturing starts here to show that an unknown id and kNoOutfit are passed over silently,
    // unlike a refused path, which is logged.
    eng::LogCapture log;
    AvatarPackages::LoadOutfitAssetBundle(42);  // not in the outfit records
    AvatarPackages::LoadOutfitAssetBundle(AvatarPackages::kNoOutfit);
    EXPECT_EQ(loadedOutfits(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AvatarPackagesTest, OutfitPathsLeavingTheAssetFolderAreRefused) {
    // Each would reach a real package folder were it followed.
    write("outside/sprites.json", R"({"sprites": []})");
    write("AssetBundles/outside/sprites.json", R"({"sprites": []})");
    // Covers parent steps at the start and in the middle, a rooted path, a drive letter,
    // backslashes and an empty path. For example, "avatar/../../outside" goes from AssetBundles
    // into avatar, back up two levels and into the first folder written above.
    const char* paths[] = {"../outside", "avatar/../../outside", "/outside",
                           "C:/outside", "..\\outside",          ""};
    int id = 20;
    for (const char* path : paths) {
        // Each path gets an id of its own, so no result can come from an earlier attempt.
        Main::outfitAssetBundlePaths[id] = path;
        eng::LogCapture log;
        AvatarPackages::LoadOutfitAssetBundle(id);
        EXPECT_EQ(loadedOutfits(), 0u) << path;
        EXPECT_TRUE(log.contains(std::string("[AvatarPackages] Refused the outfit package path '") +
                                 path + "'; nothing is loaded"))
            << path;
        ++id;
    }
    // The store holds no package at all, so a refused path is not loaded and then dropped from the
    // map.
    EXPECT_TRUE(store.loadedPackages().empty());
}

TEST_F(AvatarPackagesTest, AMissingPackageIsLoggedAndLeavesItsPlaceEmpty) {
    eng::LogCapture log;
    AvatarPackages::LoadOutfitAssetBundle(9);
    EXPECT_EQ(loadedOutfits(), 0u);
    EXPECT_TRUE(log.containsPart("avatar/costumes/gone"));
    // The data package has not been loaded in this test yet, so the load below has to look for the
    // missing folder.
    std::filesystem::remove_all(dir / "AssetBundles/avatar/universal/data");
    AvatarPackages::LoadAvatarDataBundle();
    EXPECT_EQ(AvatarPackages::AvatarPrefab(), nullptr);
    EXPECT_TRUE(log.containsPart("avatar/universal/data"));
}

TEST_F(AvatarPackagesTest, UnloadingOutfitsKeepsOnlyTheGivenOne) {
    AvatarPackages::LoadOutfitAssetBundle(3);
    AvatarPackages::LoadOutfitAssetBundle(7);
    // Keeps hold of the package after its map entry is gone, so that the test can ask whether it
    // was really unloaded and not just forgotten.
    const auto chef = Main::outfitAssetBundles.at(3);
    AvatarPackages::UnloadOutfitBundles(7);
    EXPECT_EQ(loadedOutfits(), 1u);
    EXPECT_TRUE(Main::outfitAssetBundles.count(7));
    EXPECT_FALSE(chef->isLoaded());
    AvatarPackages::UnloadOutfitBundles(5);  // not loaded: everything goes
    EXPECT_EQ(loadedOutfits(), 0u);
    // Unloading leaves no mark on the outfit: the same id gives a loaded package again.
    AvatarPackages::LoadOutfitAssetBundle(3);  // loads anew
    EXPECT_TRUE(Main::outfitAssetBundles.at(3)->isLoaded());
}

TEST_F(AvatarPackagesTest, RepeatedLoadsWarnAndKeepTheirPackage) {
    AvatarPackages::LoadInitAvatarResources(AvatarPackages::kNoOutfit);
    const auto textures = AvatarPackages::avatarTextureBundle();
    const auto data = AvatarPackages::avatarDataBundle();
    eng::LogCapture log;
    AvatarPackages::LoadAvatarTextureBundle();
    AvatarPackages::LoadAvatarDataBundle();
    EXPECT_EQ(AvatarPackages::avatarTextureBundle(), textures);
    EXPECT_EQ(AvatarPackages::avatarDataBundle(), data);
    EXPECT_TRUE(log.contains("Avatar Texture Asset Bundle Already Loaded"));
    EXPECT_TRUE(log.contains("Avatar Data Asset Bundle Already Loaded."));
    // The template is present, so a repeated load must not look for it again; the case where it is
    // missing is tested further down.
    EXPECT_FALSE(log.containsPart("Resetting Prefab"));
}

TEST_F(AvatarPackagesTest, StartingUpAgainKeepsThePackagesWithoutAWarning) {
    // The restart after an account deletion runs the start-up load again.
    AvatarPackages::LoadInitAvatarResources(3);
    const auto textures = AvatarPackages::avatarTextureBundle();
    const auto data = AvatarPackages::avatarDataBundle();
    const auto prefab = AvatarPackages::AvatarPrefab();
    eng::LogCapture log;
    // The start-up load adds the new outfit without unloading the old one, which makes two outfits
    // and, with textures and data, four packages.
    AvatarPackages::LoadInitAvatarResources(7);  // the fresh player wears another outfit
    EXPECT_EQ(AvatarPackages::avatarTextureBundle(), textures);
    EXPECT_EQ(AvatarPackages::avatarDataBundle(), data);
    EXPECT_EQ(AvatarPackages::AvatarPrefab(), prefab);
    EXPECT_EQ(loadedOutfits(), 2u);
    EXPECT_EQ(store.loadedPackages().size(), 4u);  // textures, data, chef, pirate
    // Fails once for each line logged, so the report shows the text and not just a count.
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.text;
}

TEST_F(AvatarPackagesTest, AReloadGivesAFreshTemplateOrNoneWhenThePackageIsGone) {
    AvatarPackages::LoadAvatarDataBundle();
    const auto before = AvatarPackages::AvatarPrefab();
    const auto oldPackage = AvatarPackages::avatarDataBundle();
    AvatarPackages::ReloadAvatarDataResources();
    ASSERT_NE(AvatarPackages::AvatarPrefab(), nullptr);
    EXPECT_NE(AvatarPackages::AvatarPrefab(), before);
    EXPECT_FALSE(oldPackage->isLoaded());
    // With the folder gone, a reload must end with neither package nor template; keeping the old
    // ones would hide the failure.
    std::filesystem::remove_all(dir / "AssetBundles/avatar/universal/data");
    eng::LogCapture log;
    AvatarPackages::ReloadAvatarDataResources();
    EXPECT_EQ(AvatarPackages::AvatarPrefab(), nullptr);
    EXPECT_EQ(AvatarPackages::avatarDataBundle(), nullptr);
}

TEST_F(AvatarPackagesTest, ADataPackageWithoutTheTemplateSaysSo) {
    std::filesystem::remove(dir / "AssetBundles/avatar/universal/data/PlayerAvatar.prefab.json");
    // The package folder still holds a template, but under another file name. The package
    // therefore loads while the lookup of PlayerAvatar finds nothing, although the name inside the
    // file matches.
    write("AssetBundles/avatar/universal/data/Other.prefab.json", kAvatar);
    eng::LogCapture log;
    AvatarPackages::LoadAvatarDataBundle();
    EXPECT_TRUE(log.contains("Loaded asset PlayerAvatar is null."));
    EXPECT_NE(AvatarPackages::avatarDataBundle(), nullptr);
    // Drops the first load's message, so both messages below must come from the second call.
    log.clear();
    AvatarPackages::LoadAvatarDataBundle();  // loaded, template missing: tries again
    EXPECT_TRUE(log.contains("Avatar Prefab Null. Resetting Prefab."));
    EXPECT_TRUE(log.contains("Loaded asset PlayerAvatar is null."));
}

// QG_ASSETS overrides the location. Otherwise it is found from this source file: three levels up
// from tests/app/avatar is the project root, which holds assets.
std::filesystem::path shippedAssets() {
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets";
}

// Does without the fixture, so it clears the statics itself before and after. The outfit paths
// come from the shipped manifest, which makes a new outfit part of the test without a change here.
TEST(AvatarPackagesShippedTest, TheShippedPackagesBuildADressedAvatarForEveryOutfit) {
    AvatarPackages::resetForTests();
    Main::outfitAssetBundles.clear();
    eng::AssetStore store(shippedAssets(), shippedAssets() / "Resources");
    app::OutfitManifest outfits;
    ASSERT_TRUE(outfits.Load(store));
    Main::outfitAssetBundlePaths.clear();
    for (const auto& [id, outfit] : outfits.Dictionary())
        Main::outfitAssetBundlePaths[id] = outfit.AssetBundlePath;
    AvatarPackages::setStore(&store);
    eng::LogCapture log;
    AvatarPackages::LoadInitAvatarResources(AvatarPackages::kNoOutfit);
    for (const auto& [id, path] : Main::outfitAssetBundlePaths)
        AvatarPackages::LoadOutfitAssetBundle(id);
    // Equal sizes mean that each listed path gave a package; a missing or refused one would leave
    // the first map shorter.
    EXPECT_EQ(Main::outfitAssetBundles.size(), Main::outfitAssetBundlePaths.size());
    ASSERT_NE(AvatarPackages::AvatarPrefab(), nullptr);
    eng::World world;
    eng::GameObject* avatar = eng::instantiate(world, *AvatarPackages::AvatarPrefab());
    ASSERT_NE(avatar, nullptr);
    EXPECT_NE(avatar->getComponent<app::PlayerSpine>(), nullptr);
    // A package can load and still log a complaint, so the shipped data has to get through loading
    // and instantiation without a single line.
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.text;
    // Clears the statics while the local store still exists, since it is destroyed when the test
    // returns.
    AvatarPackages::resetForTests();
    Main::outfitAssetBundles.clear();
    Main::outfitAssetBundlePaths.clear();
}

}  // namespace
