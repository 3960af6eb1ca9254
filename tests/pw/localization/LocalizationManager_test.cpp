/*
 * Writes small string tables as resources or bundle files and checks what the localization manager
 * makes of them: which regions exist, what an entry's text and layout values become, and what is
 * logged when something is missing. The manager is static and loads its tables on first use, so a
 * test must put its files in place before the first lookup. The last test reads the tables in the
 * source tree instead of made-up ones.
 */
#include "pw/localization/LocalizationManager.h"

#include <set>

#include "engine/log.h"
#include "engine/source_dir.h"
#include "pw/assets/AssetFixture.h"

namespace {

using pw::LocalizationManager;

// The body goes in as it is, so callers must write valid XML and escape any angle brackets meant
// as text.
std::string table(const std::string& region, const std::string& body) {
    return "<strings region=\"" + region + "\">" + body + "</strings>";
}

class LocalizationManagerTest : public test::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        LocalizationManager::resetForTests();
    }
    // Runs in the reverse order of SetUp: the manager is reset while the asset fixture is still
    // up.
    void TearDown() override {
        LocalizationManager::resetForTests();
        AssetFixture::TearDown();
    }
};

TEST_F(LocalizationManagerTest, FirstUseReadsBothFoldersIntoRegionTables) {
    // These are raw strings, so the \n in "lines" is a backslash and an n that the manager turns
    // into a line break, as it does with the escaped br tag. The nested b element in "title" loses
    // its tags but keeps its text, giving "Big Kitchen".
    resource(
        "Data/localization/en.xml",
        table(
            "en",
            R"(<string id="title" fontName="Round" fontScale="1.25" offsetX="-2" offsetY="3.5">Big<b> Kitchen</b></string>)"
            R"(<string id="lines" fontName="Round" fontScale="oops">one\ntwo&lt;br&gt;three</string>)"
            R"(<string id="empty_default" fontName="Round"></string>)"));
    resource("Data/xml/localization/de.xml",
             table("de", R"(<string id="title" fontName="Round">Große Küche</string>)"));
    // Cut off in the middle of a tag, so fr must not appear among the loaded regions.
    resource("Data/localization/broken.xml", "<strings region=\"fr\"><string");
    resource("Data/localization/blank.txt", "");
    eng::LogCapture log;

    // The first call on the manager, and so the one that loads the tables.
    EXPECT_EQ(LocalizationManager::region(), "en");
    EXPECT_EQ(LocalizationManager::loadedRegions(), (std::vector<std::string>{"de", "en"}));
    const pw::LocalizationData* title = LocalizationManager::getLocalizationData("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->toString(),
              "[PWLocalizationData] id:title data:Big Kitchen font:Prefabs/Fonts/Round "
              "scale:1.25 offsetX:-2 offsetY:3.5");
    const pw::LocalizationData* lines = LocalizationManager::getLocalizationData("lines");
    EXPECT_EQ(lines->data(), "one\ntwo\nthree");
    EXPECT_FLOAT_EQ(lines->scale(), 1.0f);  // unreadable: the default
    EXPECT_FLOAT_EQ(lines->offsetX(), 0.0f);
    EXPECT_TRUE(log.lines().empty());  // bad files are skipped quietly

    // The German table lies in the other folder, so this lookup shows that both were read.
    LocalizationManager::setRegion("de");
    EXPECT_EQ(LocalizationManager::getLocalizationString("title"), "Große Küche");
}

TEST_F(LocalizationManagerTest, EmptyIdIsTheDefaultEntryAndMissingIdsAreLogged) {
    resource("Data/localization/en.xml",
             table("en", R"(<string id="empty_default" fontName="F">-</string>)"));
    // An empty id is looked up as "empty_default", yet hasLocalizationData does not make that
    // substitution and answers false for it.
    EXPECT_EQ(LocalizationManager::getLocalizationString(""), "-");
    EXPECT_FALSE(LocalizationManager::hasLocalizationData(""));
    EXPECT_TRUE(LocalizationManager::hasLocalizationData("empty_default"));

    eng::LogCapture log;
    EXPECT_EQ(LocalizationManager::getLocalizationString("nope"), "");
    EXPECT_EQ(LocalizationManager::getLocalizationFont("nope"), "");
    EXPECT_EQ(LocalizationManager::getLocalizationData("nope"), nullptr);
    // Text, font and data lookups log one error each, hence three.
    EXPECT_EQ(log.count("[PWLocalization] ERROR: No localization data for : 'nope'"), 3);
}

TEST_F(LocalizationManagerTest, UnknownRegionFallsBackToEnglishNotToThePrevious) {
    resource("Data/localization/en.xml", table("en", ""));
    resource("Data/localization/nl.xml", table("nl", ""));
    // Moves away from English first; otherwise falling back to English could not be told from
    // staying where it was.
    LocalizationManager::setRegion("nl");
    eng::LogCapture log;
    LocalizationManager::setRegion("xx");
    EXPECT_TRUE(log.contains("[PWLocalization] No localization available for region \"xx\""));
    EXPECT_EQ(LocalizationManager::region(), "en");
}

TEST_F(LocalizationManagerTest, WithoutAnEnglishTableEveryLookupIsMissing) {
    // The region is still English by default, and a table of another region is not used in its
    // place.
    resource("Data/localization/fr.xml", table("fr", R"(<string id="a">b</string>)"));
    eng::LogCapture log;
    EXPECT_EQ(LocalizationManager::getLocalizationString("a"), "");
    EXPECT_TRUE(log.contains("[PWLocalization] ERROR: No localization data for : 'a'"));
}

TEST_F(LocalizationManagerTest, FilesOfOneRegionAddUpAndLaterEntriesWin) {
    // The xml folder is read second, so its "a" wins. "b" is only in the first file and survives,
    // which shows that tables are merged and not replaced.
    resource("Data/localization/en.xml",
             table("en", R"(<string id="a">first</string><string id="b">b</string>)"));
    resource("Data/xml/localization/en.xml",
             table("en", R"(<string id="a">second</string><string>no id</string>)"));
    eng::LogCapture log;
    EXPECT_EQ(LocalizationManager::getLocalizationString("a"), "second");
    EXPECT_EQ(LocalizationManager::getLocalizationString("b"), "b");
    EXPECT_TRUE(log.contains(
        "[PWLocalization] Entry 'a' of region \"en\" given twice; the later one is kept"));
    EXPECT_TRUE(log.contains("[PWLocalization] Skipping an entry without an id in region \"en\""));
}

TEST_F(LocalizationManagerTest, PackageTablesJoinTheResourceTables) {
    resource("Data/localization/en.xml", table("en", ""));
    bundleFile("loc", "es.xml", table("es", R"(<string id="hola">Hola</string>)"));
    LocalizationManager::parseBundleText(pw::AssetManager::loadBundleImmediate("loc").get());
    // Null is accepted and leaves the tables as they are.
    LocalizationManager::parseBundleText(nullptr);
    LocalizationManager::setRegion("es");
    EXPECT_EQ(LocalizationManager::getLocalizationString("hola"), "Hola");
}

TEST_F(LocalizationManagerTest, UseBeforeTheAssetManagerIsAttachedLoadsLater) {
    resource("Data/localization/en.xml", table("en", R"(<string id="a">b</string>)"));
    // Undoes the attaching done by the fixture, so the first lookup finds no source to load from.
    pw::AssetManager::resetForTests();
    eng::LogCapture log;
    EXPECT_EQ(LocalizationManager::getLocalizationString("a"), "");
    EXPECT_TRUE(
        log.contains("[PWLocalization] No tables loaded: the asset manager is not attached"));
    pw::AssetManager::attach(world, store);
    // The failed attempt is not remembered as a load: the same lookup tries again once the manager
    // is attached.
    EXPECT_EQ(LocalizationManager::getLocalizationString("a"), "b");
}

// The tables that ship: every region names the same keys as English.
TEST(LocalizationTablesTest, ShippedRegionsCoverTheEnglishKeys) {
    // There is no fixture here, so both static managers are reset by hand before and after.
    pw::AssetManager::resetForTests();
    LocalizationManager::resetForTests();
    eng::World world;
    eng::AssetStore store(std::string(eng::SourceDir()) + "/assets/StreamingAssets",
                          std::string(eng::SourceDir()) + "/assets/Resources");
    pw::AssetManager::attach(world, store);

    EXPECT_EQ(LocalizationManager::getLocalizationString("controls_key_NONE"), "None");
    EXPECT_EQ(LocalizationManager::getLocalizationFont("controls_key_Escape"),
              "Prefabs/Fonts/Default");
    std::vector<std::string> regions = LocalizationManager::loadedRegions();
    // The exact list, so shipping another region means extending it here.
    EXPECT_EQ(regions, (std::vector<std::string>{"de", "en", "es", "fr", "nl", "ru"}));
    const std::vector<std::string> keys = {"empty_default", "controls_key_Q", "controls_key_E",
                                           "controls_key_LeftButton", "controls_key_LeftStickDown"};
    for (const std::string& region : regions) {
        // The names come from loadedRegions, so setRegion finds a table for each and does not fall
        // back to English, which would make the key checks pass for the wrong table.
        LocalizationManager::setRegion(region);
        for (const std::string& key : keys)
            EXPECT_TRUE(LocalizationManager::hasLocalizationData(key)) << region << " " << key;
    }
    // The resets come before the local store and world are destroyed, so the static managers are
    // not left attached to them.
    LocalizationManager::resetForTests();
    pw::AssetManager::resetForTests();
}

}  // namespace
