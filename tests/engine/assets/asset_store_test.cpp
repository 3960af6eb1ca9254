/*
 * Opens asset packages below a streaming folder, both at once and over frames, and reads texts,
 * templates and sprites from a Resources folder. The store remembers open packages by their tidied
 * path, so opening a folder twice gives one object until it is unloaded. unloadPackage() forgets
 * it unless keepUnloadedPackages(true) is set, and a package that its holder unloaded directly is
 * dropped as well. An async open does its reading inside world.step(), and the request then holds
 * either the package or an error.
 */
#include "engine/assets/asset_store.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_fixtures.h"
#include "engine/assets/template.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

class Store : public ::testing::Test {
protected:
    // Declared before the world so that it is destroyed after it; one test gives the world a plain
    // pointer to this store.
    eng::AssetStore store{assets_test::streamingRoot(), assets_test::resourcesRoot()};
    eng::World world;
};

TEST_F(Store, OpensAFolderAndHandsBackTheSamePackageWhileLoaded) {
    auto a = store.openPackage(assets_test::titlePackage());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id(), "AssetBundles/screens/title");
    EXPECT_TRUE(a->contains("Title"));
    // Same folder spelt differently is the same package.
    EXPECT_EQ(store.openPackage("AssetBundles/screens/./title/"), a);
    EXPECT_EQ(store.loadedPackages(), std::vector<std::shared_ptr<eng::AssetPackage>>{a});
    EXPECT_EQ(store.loadedPackage("AssetBundles/screens/title"), a);
}

TEST_F(Store, MissingFolderWarnsWithThePath) {
    eng::LogCapture log;
    EXPECT_EQ(store.openPackage("AssetBundles/screens/nope"), nullptr);
    EXPECT_TRUE(log.contains("Asset package not found at \"" + assets_test::streamingRoot() +
                             "/AssetBundles/screens/nope\""));
    EXPECT_TRUE(store.loadedPackages().empty());
}

TEST_F(Store, PackagePathsOutsideTheStreamingFolderAreRefused) {
    eng::LogCapture log;
    EXPECT_EQ(store.openPackage("../Resources"), nullptr);
    EXPECT_EQ(store.openPackage("/tmp"), nullptr);
    EXPECT_TRUE(
        log.contains("Refused asset package path '../Resources': it must stay inside its folder"));
    EXPECT_TRUE(store.loadedPackages().empty());
}

TEST_F(Store, UnloadForgetsThePackageSoTheNextOpenReadsAgain) {
    auto a = store.openPackage(assets_test::titlePackage());
    store.unloadPackage(a, true);
    EXPECT_FALSE(a->isLoaded());
    EXPECT_TRUE(store.loadedPackages().empty());
    auto b = store.openPackage(assets_test::titlePackage());
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(b->loadText("strings"));
    store.unloadPackage(a, true);  // stale handle: harmless, b stays
    EXPECT_EQ(store.loadedPackage(assets_test::titlePackage()), b);
}

TEST_F(Store, KeptPackagesOutliveAnUnloadAndComeBackWithWhatTheyLoaded) {
    store.keepUnloadedPackages(true);
    auto a = store.openPackage(assets_test::titlePackage());
    ASSERT_NE(a, nullptr);
    const auto title = a->loadTemplate("Title");
    ASSERT_NE(title, nullptr);
    store.unloadPackage(a, true);
    // While keeping is on, unloadPackage() leaves the package loaded even when asked to drop its
    // objects, so the next open gets the same one.
    EXPECT_TRUE(a->isLoaded());
    auto b = store.openPackage(assets_test::titlePackage());
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->loadTemplate("Title"), title);  // not parsed again
    // Turned off, unloading works as before.
    store.keepUnloadedPackages(false);
    store.unloadPackage(b, true);
    EXPECT_FALSE(b->isLoaded());
    EXPECT_TRUE(store.loadedPackages().empty());
}

TEST_F(Store, APackageItsHolderUnloadedIsReadAgainOnTheNextOpen) {
    auto a = store.openPackage(assets_test::titlePackage());
    ASSERT_NE(a, nullptr);
    // Goes round the store, which therefore has to look at the package's own state before handing
    // it out: a remembered but unloaded package counts as absent.
    a->unload(true);
    EXPECT_EQ(store.loadedPackage(assets_test::titlePackage()), nullptr);
    EXPECT_TRUE(store.loadedPackages().empty());
    auto b = store.openPackage(assets_test::titlePackage());
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(b->isLoaded());
    EXPECT_TRUE(b->loadText("strings"));
}

TEST_F(Store, HasPackageLooksWithoutOpeningOrWarning) {
    eng::LogCapture log;
    EXPECT_TRUE(store.hasPackage(assets_test::titlePackage()));
    EXPECT_FALSE(store.hasPackage("AssetBundles/screens/nope"));
    EXPECT_FALSE(store.hasPackage(""));
    EXPECT_TRUE(store.loadedPackages().empty());
    // A plain miss is silent, unlike in openPackage(); the refused path further down does log, and
    // so it comes after this check.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(store.hasPackage("../Resources"));
    EXPECT_TRUE(log.containsPart("Refused asset package path '../Resources'"));
}

TEST_F(Store, AsyncOpenCompletesInTheNextFrameWithThePackage) {
    auto req = store.openPackageAsync(world, assets_test::titlePackage());
    std::shared_ptr<eng::AssetPackage> seen;
    // The callback reads package(), so the result has to be in place before completed fires.
    req->completed.add([&](eng::AsyncOperation&) { seen = req->package(); });
    EXPECT_FALSE(req->isDone());
    EXPECT_TRUE(store.loadedPackages().empty());  // nothing read yet
    world.step(1.0 / 60);                         // queued this frame: advances from the next
    world.step(1.0 / 60);
    ASSERT_TRUE(req->isDone());
    EXPECT_FALSE(req->failed());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen, store.loadedPackage(assets_test::titlePackage()));
}

TEST_F(Store, AsyncOpenOfAMissingFolderCompletesWithAnError) {
    eng::LogCapture log;
    auto req = store.openPackageAsync(world, "AssetBundles/nope");
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    // A failed open still counts as done, so a waiter is not left hanging; failed() tells the two
    // endings apart.
    ASSERT_TRUE(req->isDone());
    EXPECT_TRUE(req->failed());
    EXPECT_EQ(req->error(), "asset package \"AssetBundles/nope\" could not be opened");
    EXPECT_EQ(req->package(), nullptr);
    EXPECT_TRUE(log.containsPart("Asset package not found at"));
}

TEST_F(Store, AsyncOpenCanBeAwaitedFromARoutine) {
    // A local struct cannot capture the test's variables, so the store comes in through a pointer
    // that must be set before the routine starts. got is a member so that the test can read it
    // after the routine has ended.
    struct Opener : eng::Component {
        eng::AssetStore* store = nullptr;
        std::shared_ptr<eng::AssetPackage> got;
        eng::Routine run() {
            auto req = store->openPackageAsync(world(), assets_test::titlePackage());
            co_await req;
            got = req->package();
        }
    };
    auto* c = world.createObject("Loader")->addComponent<Opener>();
    c->store = &store;
    c->startRoutine(c->run());
    // Two steps finish an open queued between frames; the third leaves time for the routine to
    // resume and store the package.
    for (int i = 0; i < 3; ++i)
        world.step(1.0 / 60);
    EXPECT_NE(c->got, nullptr);
}

TEST_F(Store, AsyncOpenFailsWhenTheStoreIsGoneFirst) {
    auto early = std::make_unique<eng::AssetStore>(assets_test::streamingRoot(),
                                                   assets_test::resourcesRoot());
    auto req = early->openPackageAsync(world, assets_test::titlePackage());
    // Destroys the store while the request is still waiting. The steps that follow must end in a
    // failure and not reach into the destroyed object.
    early.reset();
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    EXPECT_TRUE(req->failed());
    EXPECT_EQ(req->package(), nullptr);
}

TEST_F(Store, ResourceTextsByPathWithoutExtension) {
    EXPECT_EQ(store.loadResourceText("Data/localization/en").value_or(""),
              "<strings lang=\"en\"/>");
    EXPECT_EQ(store.loadResourceText("Data/localization/fr").value_or(""), "fr strings");
    eng::LogCapture log;
    EXPECT_FALSE(store.loadResourceText("en"));  // resources answer to paths only
    EXPECT_TRUE(log.contains("No text 'en' in asset package 'Resources'"));
    // The streaming folder is a real neighbour of Resources, but the path leaves the root and so
    // gives nothing.
    EXPECT_FALSE(store.loadResourceText("../streaming/AssetBundles/secret"));
}

TEST_F(Store, AllResourceTextsOfAFolderSortedByName) {
    auto texts = store.loadAllResourceTexts("Data/localization");
    ASSERT_EQ(texts.size(), 3u);
    // The order is by name, not by path: de comes from the extra subfolder and still stands before
    // en.
    EXPECT_EQ(texts[0].name, "de");
    EXPECT_EQ(texts[0].text, "de strings");
    EXPECT_EQ(texts[1].name, "en");
    EXPECT_EQ(texts[2].name, "fr");
    EXPECT_TRUE(store.loadAllResourceTexts("Data/none").empty());
}

TEST_F(Store, ResourceTemplatesAndSprites) {
    auto badge = store.loadResourceTemplate("Prefabs/Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->name, "Badge");
    auto star = store.loadResourceSprite("Sprites/star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->width, 5);
    EXPECT_EQ(star->height, 7);
}

TEST_F(Store, FoundThroughTheWorld) {
    world.setService(&store);
    EXPECT_EQ(world.service<eng::AssetStore>(), &store);
}

}  // namespace
