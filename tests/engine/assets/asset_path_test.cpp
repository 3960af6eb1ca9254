/*
 * Checks two helpers that work on names and paths as text. classifyAssetFile() splits a file name
 * into an asset name and a kind, and safeRelativePath() turns a path into one tidy form or refuses
 * it. A refusal is an empty result plus a log line, while an accepted path logs nothing.
 */
#include "engine/assets/asset_path.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

using eng::AssetKind;

TEST(AssetPathClassify, SplitsNameAndKindByFileSuffix) {
    struct Case {
        const char* file;
        const char* name;
        AssetKind kind;
    };
    // The longest known suffix decides: "Button.prefab.json" is a template although ".json" alone
    // means text. In "hero.atlas.txt" just ".txt" is known, so the name keeps ".atlas".
    const Case cases[] = {
        {"Button.prefab.json", "Button", AssetKind::Template},
        {"hero.SKEL.json", "hero", AssetKind::Skeleton},
        {"music.clip.json", "music", AssetKind::ClipInfo},
        {"config.json", "config", AssetKind::Text},
        {"en.xml", "en", AssetKind::Text},
        {"hero.atlas.txt", "hero.atlas", AssetKind::Text},
        {"btn.PNG", "btn", AssetKind::Image},
        {"click.wav", "click", AssetKind::Audio},
        {"theme.ogg", "theme", AssetKind::Audio},
        {"font.ttf", "font", AssetKind::Other},
        {"README", "README", AssetKind::Other},
        {".json", ".json", AssetKind::Other},  // a suffix alone names nothing
    };
    for (const Case& c : cases) {
        eng::AssetFileName f = eng::classifyAssetFile(c.file);
        EXPECT_EQ(f.name, c.name) << c.file;
        EXPECT_EQ(f.kind, c.kind) << c.file;
    }
}

TEST(AssetPathSafety, NormalisesPathsThatStayInside) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"ui/btn", "ui/btn"},
        {"ui\\btn", "ui/btn"},
        {"./ui//btn/", "ui/btn"},
        {"screens/title", "screens/title"},
        {"", ""},
        {"a..b/c", "a..b/c"},
    };
    eng::LogCapture log;
    for (const Case& c : cases) {
        auto p = eng::safeRelativePath(c.in, "asset");
        // Tests for a value, not for text: the empty path is accepted and gives an empty string.
        ASSERT_TRUE(p) << c.in;
        EXPECT_EQ(*p, c.out) << c.in;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(AssetPathSafety, RefusesPathsThatLeaveTheFolder) {
    // A path is refused when it climbs above its start: "ui/../../x" goes down one folder and up
    // two.
    const char* cases[] = {"../secret",   "ui/../../x",  "..",
                           "/etc/passwd", "C:\\Windows", "ui\\..\\..\\x"};
    for (const char* c : cases) {
        eng::LogCapture log;
        EXPECT_FALSE(eng::safeRelativePath(c, "asset")) << c;
        EXPECT_TRUE(log.contains("Refused asset path '" + std::string(c) +
                                 "': it must stay inside its folder"))
            << c;
    }
}

}  // namespace
