/*
 * Scans the fixture folders and looks assets up by query and kind. One index accepts bare names as
 * well as paths, the other paths alone, which is what separates the title package tests from the
 * Resources test. A miss is a null pointer, and a folder that does not exist scans to no entries.
 */
#include "engine/assets/asset_index.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_fixtures.h"

namespace {

using eng::AssetIndex;
using eng::AssetKind;

class AssetIndexTitle : public ::testing::Test {
protected:
    AssetIndex index = AssetIndex::scan(assets_test::titleRoot(), AssetIndex::Lookup::NameOrPath);
};

TEST_F(AssetIndexTitle, FindsByNamePathOrFileNameIgnoringCase) {
    struct Case {
        const char* query;
        AssetKind kind;
        const char* path;
    };
    const Case cases[] = {
        {"BTN", AssetKind::Image, "ui/btn.png"},
        {"ui/btn", AssetKind::Image, "ui/btn.png"},
        {"UI/Btn.png", AssetKind::Image, "ui/btn.png"},
        {"title", AssetKind::Template, "Title.prefab.json"},
        // A path match wins over a same-named file deeper down.
        {"strings", AssetKind::Text, "strings.txt"},
        {"deep/strings", AssetKind::Text, "deep/strings.xml"},
        {"click", AssetKind::Audio, "sfx/click.wav"},
    };
    for (const Case& c : cases) {
        // A bare name can match in a subfolder ("click" finds sfx/click.wav), and the path
        // returned keeps the case used on disk, not that of the query.
        const eng::AssetEntry* e = index.find(c.query, {c.kind});
        ASSERT_NE(e, nullptr) << c.query;
        EXPECT_EQ(e->path, c.path) << c.query;
    }
}

TEST_F(AssetIndexTitle, KindMustMatch) {
    EXPECT_EQ(index.find("btn", {AssetKind::Text}), nullptr);
    // music.ogg and music.clip.json share the name "music", so the kind decides which one is
    // found.
    EXPECT_EQ(index.find("music", {AssetKind::Audio})->path, "music.ogg");
    EXPECT_EQ(index.find("music", {AssetKind::ClipInfo})->path, "music.clip.json");
}

TEST(AssetIndex, PathOnlyLookupIgnoresBareFileNames) {
    AssetIndex res = AssetIndex::scan(assets_test::resourcesRoot(), AssetIndex::Lookup::PathOnly);
    EXPECT_NE(res.find("Data/localization/en", {AssetKind::Text}), nullptr);
    EXPECT_EQ(res.find("en", {AssetKind::Text}), nullptr);
    auto texts = res.under("data/Localization", AssetKind::Text);
    ASSERT_EQ(texts.size(), 3u);  // notes.bin is not text
    // Sorted by path, so en.xml comes before extra/de.txt; subfolders are included.
    EXPECT_EQ(texts[0]->path, "Data/localization/en.xml");
    EXPECT_EQ(texts[1]->path, "Data/localization/extra/de.txt");
}

TEST(AssetIndex, MissingFolderGivesAnEmptyIndex) {
    AssetIndex none =
        AssetIndex::scan(assets_test::fixtures() + "/nope", AssetIndex::Lookup::NameOrPath);
    EXPECT_TRUE(none.entries().empty());
}

}  // namespace
