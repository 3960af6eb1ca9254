/*
 * Checks how the screen registry turns a screen key into a template: it opens the screen's package
 * from an asset store, caches the answer, and gives packages back by group or when it is
 * destroyed. The fixture builds a store over fixture files, a world that offers the store as a
 * service, an interface root and a first registry, which becomes the static instance. Tests then
 * ask for screens and compare the registry's view of what is loaded with the store's own. Registry
 * instance, screen list, hooks and app constants are static, so they are reset around each fixture
 * test.
 */
#include "app/common/ScreenAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/GameStateEnum.h"
#include "app/shell/FlowSteps.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/source_dir.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "support/temp_dir.h"

namespace {

using app::ScreenAssets;
using app::ScreenGroup;
using app::ScreenKey;
using pw::Screens::ScreenManager;

// Built from the source directory, so the fixtures are found whatever directory the tests run in.
std::filesystem::path fixtureStreaming() {
    return std::filesystem::path(eng::SourceDir()) / "tests/app/fixtures/streaming";
}

// These statics outlive a world. Left alone, an instance from one test would make the next test's
// registry a second one, and FirstRegistryIsTheInstanceAndPersists would fail.
void resetScreens() {
    ScreenAssets::resetForTests();
    ScreenManager::resetForTests();
    pw::Screen::resetHooksForTests();
    app::ConstantsApp::resetForTests();
}

class ScreenAssetsTest : public ::testing::Test {
protected:
    // Order matters: the statics are cleared before a registry exists, and the store becomes a
    // world service before the registry is added, because addComponent is given no store here.
    ScreenAssetsTest() {
        resetScreens();
        pw::registerScreenComponents();
        world.setService<eng::AssetStore>(&store);
        ui = world.createUIObject("UserInterface");
        registry = world.createObject("ScreenAssets")->addComponent<ScreenAssets>();
        registry->setUserInterfaceTransform(ui);
    }
    // Runs before the members are destroyed, so the statics are cleared while the world and the
    // registry still exist.
    ~ScreenAssetsTest() override { resetScreens(); }

    // Asks the store rather than the registry, so a test can tell a package that was really
    // unloaded from one the registry merely forgot. Folder names are the screen ids in lower case.
    bool storeHas(const std::string& folder) const {
        return store.loadedPackage("AssetBundles/screens/" + folder) != nullptr;
    }

    // Declared before the world and so destroyed after it: the registry can still reach its store
    // while the world is torn down.
    eng::AssetStore store{fixtureStreaming(), fixtureStreaming() / "Resources"};
    eng::World world;
    eng::GameObject* ui = nullptr;
    ScreenAssets* registry = nullptr;
};

// Sets swallow duplicates, so a repeated id would bring the size below 61. The lower-case set also
// catches two ids that differ only in case and would share a folder. Hub and match take 23 and 6
// screens, which leaves 32 in neither group.
TEST_F(ScreenAssetsTest, DescriptorsCoverEveryScreenWithDistinctPackages) {
    std::set<std::string> ids, folders;
    int hub = 0, match = 0;
    for (std::size_t i = 0; i < app::kScreenCount; ++i) {
        const app::ScreenData& d = ScreenAssets::defaultDescriptor(static_cast<ScreenKey>(i));
        ids.insert(d.ScreenID());
        folders.insert(eng::toLowerAscii(d.ScreenID()));
        hub += d.group == ScreenGroup::Hub;
        match += d.group == ScreenGroup::Match;
    }
    EXPECT_EQ(app::kScreenCount, 61u);
    EXPECT_EQ(ids.size(), 61u);
    EXPECT_EQ(folders.size(), 61u);
    EXPECT_EQ(hub, 23);
    EXPECT_EQ(match, 6);
    EXPECT_EQ(ScreenAssets::defaultDescriptor(ScreenKey::LogosScreen).ScreenID(), "LogosScreen");
}

TEST_F(ScreenAssetsTest, FirstRegistryIsTheInstanceAndPersists) {
    EXPECT_EQ(ScreenAssets::Instance(), registry);
    EXPECT_TRUE(registry->gameObject().persistent());
    EXPECT_EQ(registry->UserInterfaceTransform(), &ui->transform());
}

TEST_F(ScreenAssetsTest, AskingTwiceLoadsThePackageOnce) {
    pw::ScreenTemplatePtr first = registry->LogosScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, "LogosScreen");
    EXPECT_TRUE(storeHas("logosscreen"));
    EXPECT_EQ(registry->LogosScreen(), first);
    EXPECT_EQ(registry->loadedPackageCount(), 1u);
}

// Covers the four situations a group unload meets: a loaded member, a loaded screen of another
// group or of none, a member never loaded, and a member's package that someone else opened
// straight from the store.
TEST_F(ScreenAssetsTest, GroupUnloadDropsOnlyTheLoadedMembersOfThatGroup) {
    auto logos = registry->LogosScreen();                                  // hub
    auto endGame = registry->EndGameScreen();                              // match
    auto prompt = registry->PromptContinue();                              // none
    auto other = store.openPackage("AssetBundles/screens/mainhubscreen");  // not the registry's
    ASSERT_TRUE(logos && endGame && prompt && other);

    registry->UnloadNonGameplayScreens();  // MainHubScreen was never asked for: skipped

    EXPECT_FALSE(registry->isPackageLoaded("LogosScreen"));
    EXPECT_FALSE(storeHas("logosscreen"));
    EXPECT_TRUE(storeHas("mainhubscreen"));
    EXPECT_EQ(registry->EndGameScreen(), endGame);
    EXPECT_EQ(registry->PromptContinue(), prompt);

    auto reloaded = registry->LogosScreen();  // from the file again
    ASSERT_NE(reloaded, nullptr);
    // A different template shows that the unload dropped the cached answer too, not just the
    // store's package.
    EXPECT_NE(reloaded, logos);
    EXPECT_TRUE(storeHas("logosscreen"));

    registry->UnloadGameplayScreens();
    EXPECT_FALSE(registry->isPackageLoaded("EndGameScreen"));
    EXPECT_TRUE(registry->isPackageLoaded("LogosScreen"));
    EXPECT_TRUE(registry->isPackageLoaded("PromptContinue"));
}

// A screen whose package opens but yields no template. hubUnloadFreesIt tells whether unloading
// the hub group forgets that failed answer, so that the next request tries and logs again.
struct MisnamedCase {
    const char* name;
    ScreenKey key;
    bool hubUnloadFreesIt;
};

class ScreenAssetsMisnamedTest : public ScreenAssetsTest,
                                 public ::testing::WithParamInterface<MisnamedCase> {};

// The null answer is cached: the second request returns it without a second log line, and the
// package stays loaded. After both group unloads InitScreen is loaded afresh and logs again,
// making 2, while Settings belongs to neither group, keeps its cached null and stays at 1.
TEST_P(ScreenAssetsMisnamedTest, LogsOnceThenAnswersNothingUntilItsGroupIsDropped) {
    const MisnamedCase& c = GetParam();
    const std::string id = registry->descriptor(c.key).ScreenID();
    const std::string message = "Loaded asset " + id + " is null.";
    eng::LogCapture log;

    EXPECT_EQ(registry->GetScreen(c.key), nullptr);
    EXPECT_EQ(registry->GetScreen(c.key), nullptr);
    EXPECT_EQ(log.count(message), 1);
    EXPECT_TRUE(registry->isPackageLoaded(id));

    registry->UnloadNonGameplayScreens();
    registry->UnloadGameplayScreens();
    EXPECT_EQ(registry->GetScreen(c.key), nullptr);
    EXPECT_EQ(log.count(message), c.hubUnloadFreesIt ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenAssetsMisnamedTest,
                         ::testing::Values(MisnamedCase{"HubGroup", ScreenKey::InitScreen, true},
                                           MisnamedCase{"NoGroup", ScreenKey::Settings, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a misnamed asset, a missing package leaves nothing cached, so the same registry finds the
// screen once its file exists.
TEST_F(ScreenAssetsTest, MissingPackageIsRetriedAndWorksOnceItShips) {
    test::TempDir streaming;
    eng::AssetStore empty{streaming.path(), streaming.path() / "Resources"};
    // The store is passed in directly, so this registry reads the empty directory and not the
    // fixture store that the world offers.
    auto* own = world.createObject("Own")->addComponent<ScreenAssets>(&empty);
    eng::LogCapture log;

    EXPECT_EQ(own->LogosScreen(), nullptr);
    EXPECT_FALSE(own->isPackageLoaded("LogosScreen"));
    // That message belongs to a package that opened without its template; here no package opened
    // at all.
    EXPECT_FALSE(log.containsPart("Loaded asset"));

    const auto folder = streaming.path() / "AssetBundles/screens/logosscreen";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "LogosScreen.prefab.json")
        << R"({"components": [{"type": "Screen", "id": "LogosScreen"}]})";
    auto late = own->LogosScreen();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->id, "LogosScreen");
}

// A screen this version does not ship used to warn about its package on
// every request, so a normal hub run logged warnings.
TEST_F(ScreenAssetsTest, AMissingPackageWarnsAndAShippedOneLoads) {
    test::TempDir streaming;
    eng::AssetStore empty{streaming.path(), streaming.path() / "Resources"};
    auto* own = world.createObject("Own")->addComponent<ScreenAssets>(&empty);
    auto warnings = [](const eng::LogCapture& log) {
        int n = 0;
        // Each comparison adds 0 or 1, so n counts the lines at Warning level or above.
        for (const eng::LogLine& line : log.lines())
            n += line.level >= eng::LogLevel::Warning;
        return n;
    };
    {
        eng::LogCapture log;
        EXPECT_EQ(own->LogosScreen(), nullptr);  // shipped by this version: its loss is a fault
        EXPECT_TRUE(log.containsPart("Asset package not found"));
        EXPECT_GT(warnings(log), 0);
    }
    const auto folder = streaming.path() / "AssetBundles/screens/challenges";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Challenges.prefab.json")
        << R"({"components": [{"type": "Screen", "id": "Challenges"}]})";
    ASSERT_NE(own->Challenges(), nullptr) << "a screen that ships loads with no edit";
}

// Each registry unloads what it loaded itself. Destroying the second one frees endgamescreen, but
// logosscreen, the static instance and the first registry's cached template stay as they were.
TEST_F(ScreenAssetsTest, SecondRegistryKeepsItsOwnCachesAndLeavesTheInstance) {
    auto logos = registry->LogosScreen();
    eng::LogCapture log;
    auto* second = world.createObject("Second")->addComponent<ScreenAssets>();
    EXPECT_TRUE(
        log.contains("Creating a new instance of ScreenAssets when an instance already exists!"));
    EXPECT_EQ(ScreenAssets::Instance(), registry);
    EXPECT_EQ(second->loadedPackageCount(), 0u);

    ASSERT_NE(second->EndGameScreen(), nullptr);
    world.destroy(&second->gameObject());
    world.step(1.0 / 60);
    EXPECT_EQ(ScreenAssets::Instance(), registry);
    EXPECT_FALSE(storeHas("endgamescreen"));
    EXPECT_TRUE(storeHas("logosscreen"));
    EXPECT_EQ(registry->LogosScreen(), logos);
}

// The world's service follows the same rule as the static instance: a second registry neither
// takes the place over nor clears it on its way out, and the first one's destruction empties it.
TEST_F(ScreenAssetsTest, TheFirstRegistryIsTheWorldsUntilItIsDestroyed) {
    EXPECT_EQ(world.service<ScreenAssets>(), registry);
    eng::LogCapture log;
    auto* second = world.createObject("Second")->addComponent<ScreenAssets>();
    world.destroy(&second->gameObject());
    world.step(1.0 / 60);
    EXPECT_EQ(world.service<ScreenAssets>(), registry);
    world.destroy(&registry->gameObject());
    world.step(1.0 / 60);
    EXPECT_EQ(world.service<ScreenAssets>(), nullptr);
}

// One hub screen and one screen without a group are loaded, so the empty store shows that
// destruction does not go through the group unloads alone.
TEST_F(ScreenAssetsTest, DestroyingTheRegistryUnloadsEverythingAndClearsTheInstance) {
    registry->LogosScreen();
    registry->PromptContinue();
    world.destroy(&registry->gameObject());
    world.step(1.0 / 60);
    EXPECT_EQ(ScreenAssets::Instance(), nullptr);
    EXPECT_TRUE(store.loadedPackages().empty());
}

// InitScreen yields a null template, and ChangeScreenTo opens nothing for it. The LogosScreen call
// that follows shows that the skipped screen does not stop the next one from opening.
TEST_F(ScreenAssetsTest, ScreensOpenUnderTheInterfaceRootAndMissingOnesAreSkipped) {
    eng::LogCapture log;
    ScreenManager::ChangeScreenTo(registry->InitScreen(), registry->UserInterfaceTransform(),
                                  app::ScreenStateOf(app::GameStateEnum::Init));
    EXPECT_EQ(ScreenManager::count(), 0u);
    EXPECT_TRUE(log.contains("Loaded asset InitScreen is null."));

    ScreenManager::ChangeScreenTo(registry->LogosScreen(), registry->UserInterfaceTransform(),
                                  app::ScreenStateOf(app::GameStateEnum::Init));
    ASSERT_TRUE(ScreenManager::IsScreenOpen("LogosScreen"));
    eng::GameObject* screen = ui->findChild("LogosScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->findChild("Logo"), nullptr);
    // The registry bound the screens to the game's hub switch.
    EXPECT_FALSE(app::ConstantsApp::hubInputEnabled);
}

}  // namespace

// Closing a screen that was never opened happens on every first hub arrival:
// it must not load its package, nor warn about one that is not shipped.
TEST_F(ScreenAssetsTest, ClosingAScreenNeverLoadedLoadsNothing) {
    eng::LogCapture log;
    // LoadedScreen only looks at what is cached. GetScreen would open the package here, which is
    // why closing must not go through it.
    EXPECT_EQ(registry->LoadedScreen(ScreenKey::LogosScreen), nullptr);
    app::flows::close(ScreenKey::LogosScreen);
    app::flows::close(ScreenKey::RejoinMatchScreen);  // not in the fixture packages
    EXPECT_FALSE(storeHas("logosscreen"));
    EXPECT_EQ(registry->loadedPackageCount(), 0u);
    EXPECT_FALSE(log.containsPart("not found"));

    // Once the screen has really been asked for, LoadedScreen gives the same template, so its
    // earlier null meant "not loaded" and not "unknown".
    pw::ScreenTemplatePtr logos = registry->LogosScreen();
    EXPECT_EQ(registry->LoadedScreen(ScreenKey::LogosScreen), logos);
}
