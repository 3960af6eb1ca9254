/*
 * Exercises one AssetPackage over the title fixture folder: texts, templates, audio clips and
 * skeletons are looked up by name or path, and a miss gives an empty result. Loaded objects are
 * cached, which is what the two unload tests depend on: unload(false) leaves the cache in use,
 * unload(true) drops it. After either, an asset that is not cached cannot be read. Paths that
 * climb out of the package folder are refused with a log message.
 */
#include "engine/assets/asset_package.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_fixtures.h"
#include "engine/assets/template.h"
#include "engine/log.h"

namespace {

class TitlePackage : public ::testing::Test {
protected:
    // Owned by a shared_ptr because a template holds a weak link back to its package, and that
    // link can be locked only while a shared owner exists.
    std::shared_ptr<eng::AssetPackage> pkg =
        std::make_shared<eng::AssetPackage>("screens/title", assets_test::titleRoot());
};

TEST_F(TitlePackage, LoadsTextByNameOrPath) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"strings", "Press start"},     {"STRINGS", "Press start"},
        {"strings.txt", "Press start"}, {"config", "{\"volume\": 0.5}"},
        {"deep/strings", "<root/>"},    {"deep\\strings.xml", "<root/>"},
    };
    for (const Case& c : cases) {
        auto text = pkg->loadText(c.name);
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(*text, c.text) << c.name;
    }
}

TEST_F(TitlePackage, MissingAssetsWarnAndGiveNothing) {
    eng::LogCapture log;
    EXPECT_FALSE(pkg->loadText("nope"));
    EXPECT_TRUE(log.contains("No text 'nope' in asset package 'screens/title'"));
    EXPECT_FALSE(pkg->loadText("btn"));  // an image is not text
    EXPECT_EQ(pkg->loadTemplate("strings"), nullptr);
    EXPECT_TRUE(log.contains("No template 'strings' in asset package 'screens/title'"));
    EXPECT_FALSE(pkg->loadAudioClip("btn"));
    EXPECT_FALSE(pkg->loadSkeletonText("title"));
}

TEST_F(TitlePackage, NamesAndContains) {
    std::vector<std::string> expected = {"Broken", "btn",     "click",   "coin", "config", "hero",
                                         "icon_a", "icon_b",  "icons",   "Loop", "music",  "Placed",
                                         "Slot",   "sprites", "strings", "Title"};
    // Sorted without regard to case, and a name shared by several files appears once: music.ogg
    // and music.clip.json give one "music". Declared sprites such as icon_a are listed too.
    EXPECT_EQ(pkg->assetNames(), expected);
    EXPECT_TRUE(pkg->contains("TITLE"));
    EXPECT_TRUE(pkg->contains("ui/btn.png"));
    EXPECT_TRUE(pkg->contains("coin"));  // declared only, no file
    EXPECT_FALSE(pkg->contains("nope"));
    EXPECT_FALSE(pkg->contains(""));
}

TEST_F(TitlePackage, TemplatesAreCachedAndKnowTheirPackage) {
    auto a = pkg->loadTemplate("title");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Title");
    EXPECT_EQ(a->root.at("layer"), 5);
    EXPECT_EQ(a->package.lock(), pkg);
    // A different spelling gives the same object, so the cache is not keyed by the exact text of
    // the query.
    EXPECT_EQ(pkg->loadTemplate("Title"), a);
}

TEST_F(TitlePackage, MalformedTemplateLogsAnError) {
    eng::LogCapture log;
    EXPECT_EQ(pkg->loadTemplate("Broken"), nullptr);
    EXPECT_TRUE(log.containsPart("Template 'Broken' is not valid JSON"));
}

TEST_F(TitlePackage, AudioClipsFromWavHeaderOrSidecar) {
    auto click = pkg->loadAudioClip("click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name, "click");
    EXPECT_EQ(click->path, assets_test::titleRoot() + "/sfx/click.wav");
    EXPECT_EQ(click->samples, 441);
    EXPECT_EQ(click->rate, 22050);
    EXPECT_EQ(click->channels, 1);
    // 441 samples at 22050 per second last 0.02 s.
    EXPECT_DOUBLE_EQ(click->lengthSeconds(), 0.02);

    auto music = pkg->loadAudioClip("Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->path, assets_test::titleRoot() + "/music.ogg");
    // The ogg file's sample count, rate and channels come from the music.clip.json beside it,
    // while the path still names the sound file.
    EXPECT_EQ(music->samples, 88200);
    EXPECT_EQ(music->rate, 44100);
    EXPECT_EQ(music->channels, 2);
}

TEST_F(TitlePackage, SkeletonText) {
    EXPECT_EQ(pkg->loadSkeletonText("hero").value_or(""), "{\"bones\": []}");
}

TEST_F(TitlePackage, PathsOutsideThePackageAreRefused) {
    eng::LogCapture log;
    EXPECT_FALSE(pkg->loadText("../../secret"));
    EXPECT_FALSE(pkg->loadText("../../secret.txt"));
    EXPECT_FALSE(pkg->loadText("/etc/hostname"));
    EXPECT_TRUE(pkg->loadAllTexts("../..").empty());
    EXPECT_FALSE(pkg->contains("../../secret"));
    EXPECT_TRUE(log.contains("Refused asset path '../../secret': it must stay inside its folder"));
    EXPECT_TRUE(log.contains("Refused asset folder path '../..': it must stay inside its folder"));
}

TEST_F(TitlePackage, UnloadKeepingObjectsServesOnlyWhatWasLoaded) {
    // Puts this one text in the cache; "config" is left unread, so it is what fails after the
    // unload.
    ASSERT_TRUE(pkg->loadText("strings"));
    pkg->unload(false);
    EXPECT_FALSE(pkg->isLoaded());
    EXPECT_EQ(pkg->loadText("strings").value_or(""), "Press start");
    eng::LogCapture log;
    EXPECT_FALSE(pkg->loadText("config"));
    EXPECT_TRUE(
        log.contains("Asset package 'screens/title' is unloaded; cannot load text 'config'"));
}

TEST_F(TitlePackage, UnloadWithObjectsDropsTheCache) {
    auto t = pkg->loadTemplate("Slot");
    pkg->unload(true);
    eng::LogCapture log;
    EXPECT_EQ(pkg->loadTemplate("Slot"), nullptr);
    EXPECT_FALSE(pkg->loadText("strings"));
    EXPECT_EQ(t->name, "Slot");  // a holder keeps its own copy alive
}

TEST(AssetPackageMissing, MissingFolderGivesAnEmptyPackage) {
    eng::AssetPackage pkg("gone", assets_test::fixtures() + "/nope");
    EXPECT_TRUE(pkg.assetNames().empty());
    eng::LogCapture log;
    EXPECT_FALSE(pkg.loadText("x"));
    // The message is the one for a missing text, not for an unloaded package: an empty package is
    // not treated as unloaded.
    EXPECT_TRUE(log.contains("No text 'x' in asset package 'gone'"));
}

}  // namespace
