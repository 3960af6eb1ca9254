/*
 * Exercises the lookup of translated texts, mostly by writing XML tables into a temporary folder,
 * loading a language through an asset store and comparing texts, log lines and the loaded-language
 * getters. The table is static state shared by the whole process, so the fixture resets it before
 * and after a test. Parameterized suites cover the choice of language, the ids that are shown as
 * they stand, and loads that end with an error. The last test leaves the temporary folder and
 * compares the shipped tables with the English one.
 */
#include "app/common/I18n.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "app/common/LocalizedText.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

using app::I18n;

// A streaming-assets folder of our own, with the table of each language
// written before the store first opens it.
class I18nTest : public ::testing::Test {
protected:
    // Tests outside this fixture use the same static table, so it is cleared on the way in as well
    // as on the way out.
    I18nTest() { I18n::resetForTests(); }
    ~I18nTest() override { I18n::resetForTests(); }

    // Call this before the load. The folder takes the lower-case language name and the file takes
    // the code: table("dutch", "nl", xml) writes
    // AssetBundles/localization/dutch/translation_nl.xml under the temporary folder.
    void table(const std::string& name, const std::string& code, const std::string& xml) {
        const std::filesystem::path folder = dir.path() / "AssetBundles/localization" / name;
        std::filesystem::create_directories(folder);
        // Binary mode keeps newlines and UTF-8 bytes as given. The stream is a temporary, so the
        // file is flushed and closed by the end of the statement, before a store can read it.
        std::ofstream(folder / ("translation_" + code + ".xml"), std::ios::binary) << xml;
    }
    // The body goes in unescaped, which lets a test pass entities, CDATA or stray elements, but
    // leaves it to the caller to write what the parser should see.
    static std::string entries(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><strings>" + body + "</strings>";
    }
    void load(const std::string& language) { I18n::LoadLanguage(language, &store); }

    // Must stay above the store: members are built in declaration order and the store's
    // initializer reads dir.path(). Destruction runs the other way, so the folder outlives the
    // store.
    test::TempDir dir;
    eng::AssetStore store{dir.path(), dir.path() / "Resources"};
};

// The system field is the name passed to LoadLanguage and loaded is what LoadedLanguage reports;
// they differ only in the rows that fall back to English.
struct LanguageCase {
    const char* system;
    const char* loaded;
    const char* code;
    const char* name;
    bool voiceOver;
};

class I18nLanguageTest : public I18nTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(I18nLanguageTest, LoadsTheTableOfTheLanguageOrEnglish) {
    const char* names[][2] = {{"english", "en"}, {"dutch", "nl"},   {"french", "fr"},
                              {"german", "de"},  {"russian", "ru"}, {"spanish", "es"}};
    // Every table holds its own code as the text of "which", so the looked-up text tells which
    // file was read. For "Portuguese" it is "en", from the english folder.
    for (const auto& [name, code] : names)
        table(name, code, entries("<string id=\"which\">" + std::string(code) + "</string>"));
    const LanguageCase& c = GetParam();
    eng::LogCapture log;

    load(c.system);

    // The log names the requested language, even when English is loaded in its place.
    EXPECT_TRUE(log.contains(std::string("LoadLanguage: ") + c.system));
    EXPECT_EQ(I18n::GetString("which"), c.code);
    EXPECT_EQ(I18n::LoadedLanguage(), c.loaded);
    EXPECT_EQ(I18n::LoadedLanguageCode(), c.code);
    EXPECT_EQ(I18n::LoadedLanguageName(), c.name);
    EXPECT_EQ(I18n::isVoSupported(), c.voiceOver);
}

INSTANTIATE_TEST_SUITE_P(
    Table, I18nLanguageTest,
    ::testing::Values(LanguageCase{"English", "English", "en", "english", true},
                      LanguageCase{"Dutch", "Dutch", "nl", "dutch", false},
                      LanguageCase{"French", "French", "fr", "french", true},
                      LanguageCase{"German", "German", "de", "german", false},
                      LanguageCase{"Russian", "Russian", "ru", "russian", false},
                      LanguageCase{"Spanish", "Spanish", "es", "spanish", false},
                      LanguageCase{"Portuguese", "English", "en", "english", true},
                      LanguageCase{"Unknown", "English", "en", "english", true}),
    [](const auto& info) { return std::string(info.param.system); });

TEST_F(I18nTest, MissingKeyWarnsAndShowsInSquareBrackets) {
    eng::LogCapture log;
    // No table is loaded here. Each of the two lookups warns, hence the count of 2 below, and the
    // arguments 3 and "x" leave no trace because a missing key is not formatted.
    EXPECT_EQ(I18n::GetString("endgame_title"), "[endgame_title]");
    EXPECT_EQ(I18n::GetStringFormat("endgame_title", 3, "x"), "[endgame_title]");
    EXPECT_EQ(log.count("No translation exists for: `endgame_title`"), 2);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
}

struct IdCase {
    const char* id;
    // True when the id is displayed unchanged and without a warning; false when it is treated as a
    // key, which here is missing since no table is loaded.
    bool value;
};

class I18nValueIdTest : public I18nTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(I18nValueIdTest, ValuesPassThroughSilentlyAndOtherIdsAreMissingKeys) {
    const IdCase& c = GetParam();
    eng::LogCapture log;
    const std::string shown = I18n::GetString(c.id);
    // The argument must not alter a value id: "250" formatted with 1 is still "250".
    const std::string formatted = I18n::GetStringFormat(c.id, 1);
    if (c.value) {
        EXPECT_EQ(shown, c.id);
        EXPECT_EQ(formatted, c.id);
        EXPECT_TRUE(log.lines().empty());
    } else {
        EXPECT_EQ(shown, "[" + std::string(c.id) + "]");
        EXPECT_TRUE(log.contains("No translation exists for: `" + std::string(c.id) + "`"));
    }
}

// The rows sit on both sides of each boundary. One zero-width space passes but two do not; "x2"
// passes but "X2" and "3x" do not; "$4.99" passes but "$5" and "$1.2.3" do not. A time needs
// digits on both sides of each colon, so "1:02:03" passes while ":30", "12:" and "1::2" are keys.
INSTANTIATE_TEST_SUITE_P(
    Table, I18nValueIdTest,
    ::testing::Values(
        IdCase{"", true}, IdCase{"   ", true}, IdCase{"\t\n", true}, IdCase{"\xC2\xA0", true},
        IdCase{"\xE2\x80\x8B", true}, IdCase{"12", true}, IdCase{"250", true}, IdCase{"-3.5", true},
        IdCase{"1,000", true}, IdCase{" 42 ", true}, IdCase{"1e3", true}, IdCase{".5", true},
        IdCase{"x3", true}, IdCase{"x2", true}, IdCase{"+10", true}, IdCase{"+50", true},
        IdCase{"-5", true}, IdCase{"x", true}, IdCase{"$0.99", true}, IdCase{"$4.99", true},
        IdCase{"$.", true}, IdCase{"$5", false}, IdCase{"X2", false}, IdCase{"3x", false},
        IdCase{"-+1", false}, IdCase{",5", false}, IdCase{"1e", false}, IdCase{"$1.2.3", false},
        IdCase{"\xE2\x80\x8B\xE2\x80\x8B", false}, IdCase{"settings_title", false},
        IdCase{"00:00", true}, IdCase{"1:02:03", true}, IdCase{":30", false}, IdCase{"12:", false},
        IdCase{"1::2", false}, IdCase{"a:b", false}));

TEST_F(I18nTest, StoredTextsAreCleanedAndTheLaterDuplicateWins) {
    // In "two" the XML holds a backslash and an n as two characters, which become one newline. The
    // escaped and the CDATA line break reach the cleaning step as the same text, so both end up as
    // a newline too.
    table("english", "en",
          entries("<string id=\"two\">Top\\nBottom</string>"
                  "<string id=\"br\">Top&lt;br&gt;Bottom</string>"
                  "<string id=\"cdata\"><![CDATA[Top<br>Bottom]]></string>"
                  "<string id=\"odd\">It\xE2\x80\x99s done\xE2\x80\xA6 \xE4\xB8\xAD!</string>"
                  "<string id=\"latin\">Caf\xC3\xA9 \xC2\xBF\xC3\xB1?</string>"
                  "<string id=\"dup\">first</string><string id=\"dup\">second</string>"
                  "<other id=\"skipped\">no</other>"));
    load("English");
    EXPECT_EQ(I18n::GetString("two"), "Top\nBottom");
    EXPECT_EQ(I18n::GetString("br"), "Top\nBottom");
    EXPECT_EQ(I18n::GetString("cdata"), "Top\nBottom");
    // The curly apostrophe, the ellipsis and the Chinese character are dropped without a
    // substitute; the space that stood between the last two stays, which leaves "done !".
    EXPECT_EQ(I18n::GetString("odd"), "Its done !");
    EXPECT_EQ(I18n::GetString("latin"), "Caf\xC3\xA9 \xC2\xBF\xC3\xB1?");
    EXPECT_EQ(I18n::GetString("dup"), "second");
    // Seven string elements were written, but "dup" counts once and the element named "other" is
    // ignored, which makes six.
    EXPECT_EQ(I18n::entries().size(), 6u);
}

TEST_F(I18nTest, CyrillicSurvivesTheFilterAndMalformedBytesDoNot) {
    const std::string russian = "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C \xD1\x91";
    EXPECT_EQ(I18n::RemoveUnusualCharactersFromString(russian), russian);
    // 0xFF cannot occur in UTF-8 and the final 0xD0 is a lead byte without its continuation, so
    // both go. The literal is split because a hex escape swallows all hex digits after it, and the
    // b would become part of the number.
    EXPECT_EQ(I18n::RemoveUnusualCharactersFromString("a\xFF"
                                                      "b\xD0"),
              "ab");
}

TEST_F(I18nTest, FormatFillsTheFoundTextToleratingMissingArguments) {
    table("english", "en", entries("<string id=\"zone\">Zone {0} of {1}</string>"));
    load("English");
    EXPECT_EQ(I18n::GetStringFormat("zone", 2, 16), "Zone 2 of 16");
    // A placeholder without an argument stays visible as written. Plain GetString does no filling
    // at all, so it returns both placeholders untouched.
    EXPECT_EQ(I18n::GetStringFormat("zone", 2), "Zone 2 of {1}");
    EXPECT_EQ(I18n::GetString("zone"), "Zone {0} of {1}");
}

TEST_F(I18nTest, BadEntriesAreSkippedAndTheRestLoads) {
    // Three ways for an entry to be unusable: no id, no text, and a child element in place of
    // text. They stand before "ok" to show that the load carries on past them.
    table("english", "en",
          entries("<string>no id</string><string id=\"empty\"/>"
                  "<string id=\"nested\"><b>bold</b></string><string id=\"ok\">fine</string>"));
    eng::LogCapture log;
    load("English");
    EXPECT_EQ(I18n::GetString("ok"), "fine");
    // An entry with empty text is not stored, so its lookup gives the bracketed key rather than an
    // empty label.
    EXPECT_EQ(I18n::GetString("empty"), "[empty]");
    EXPECT_EQ(I18n::GetString("nested"), "[nested]");
    EXPECT_TRUE(log.containsPart("A string without an id"));
    EXPECT_TRUE(log.containsPart("'empty'"));
}

struct BrokenCase {
    const char* name;
    bool withStore;
    bool writeTable;
    const char* xml;
    // A part of the expected log line, not the whole of it.
    const char* logged;
};

class I18nBrokenLoadTest : public I18nTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(I18nBrokenLoadTest, EndsWithAnErrorAndKeepsTheTable) {
    const BrokenCase& c = GetParam();
    // Added directly, without a store, so that there is something to lose: a load that cleared the
    // table before it succeeded would drop "kept".
    I18n::AddTable(entries("<string id=\"kept\">still here</string>"), "earlier");
    if (c.writeTable) {
        table("german", "de", c.xml);
    } else {  // the package exists, its text asset does not
        std::filesystem::create_directories(dir.path() / "AssetBundles/localization/german");
    }
    eng::LogCapture log;
    // Called directly because the fixture's load() always passes the store.
    I18n::LoadLanguage("German", c.withStore ? &store : nullptr);
    EXPECT_TRUE(log.containsPart(c.logged)) << c.logged;
    // The requested language is recorded although its table did not load, while the texts are
    // still those of the earlier table.
    EXPECT_EQ(I18n::LoadedLanguage(), "German");
    EXPECT_EQ(I18n::GetString("kept"), "still here");
    EXPECT_EQ(I18n::entries().size(), 1u);
}

// NoStore writes a table as well, so the null store is the only cause of its error. In NotXml the
// entry "a" is left unclosed; the size check of one entry proves that nothing is taken from such a
// document.
INSTANTIATE_TEST_SUITE_P(
    Table, I18nBrokenLoadTest,
    ::testing::Values(BrokenCase{"NoStore", false, true, "<strings/>", "No asset store"},
                      BrokenCase{"NoAsset", true, false, "",
                                 "Loaded asset translation_de.xml is null."},
                      BrokenCase{"NotXml", true, true, "<strings><string id=\"a\">x</strings>",
                                 "is not a string table"},
                      BrokenCase{"Empty", true, true, "", "is not a string table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(I18nTest, MissingPackageEndsTheLoadWithAnError) {
    eng::LogCapture log;
    // No folder was written, so the package itself cannot be opened, unlike the NoAsset case,
    // where only the file inside is absent.
    load("Spanish");
    EXPECT_TRUE(log.containsPart("AssetBundles/localization/spanish could not be opened"));
    EXPECT_EQ(I18n::entries().size(), 0u);
}

TEST_F(I18nTest, TranslatesEveryLabelUnderTheRootButThoseWithLocalizedText) {
    table("english", "en",
          entries("<string id=\"title\">Settings</string><string id=\"music\">Music</string>"
                  "<string id=\"bound\">Bound</string>"));
    load("English");
    eng::World world;
    eng::GameObject* root = world.createUIObject("Screen");
    auto* own = root->addComponent<eng::Label>();
    own->setText("title");
    eng::GameObject* hidden = world.createUIObject("Hidden", root);
    auto* inactive = world.createUIObject("Music", hidden)->addComponent<eng::Label>();
    inactive->setText("music");
    // Deactivating the parent makes the label below it inactive as well; the walk has to reach it
    // all the same.
    hidden->setActive(false);
    eng::GameObject* boundObject = world.createUIObject("Bound", root);
    auto* bound = boundObject->addComponent<eng::Label>();
    bound->setText("bound");
    // Added after setText because the component takes the label's text as its key. From here on
    // the label reads "Bound", which is not a key.
    boundObject->addComponent<app::LocalizedText>();  // translates it now
    auto* price = world.createUIObject("Price", root)->addComponent<eng::Label>();
    price->setText("$0.99");
    auto* outside = world.createUIObject("Outside")->addComponent<eng::Label>();
    outside->setText("title");

    eng::LogCapture log;
    I18n::TranslateAllLabelsInObject(*root);

    EXPECT_EQ(own->text(), "Settings");
    EXPECT_EQ(inactive->text(), "Music");
    EXPECT_EQ(bound->text(), "Bound");  // not looked up again as a key
    EXPECT_EQ(price->text(), "$0.99");
    EXPECT_EQ(outside->text(), "title");
    // The walk made no failed lookup: "Bound" would have warned and turned into "[Bound]" had it
    // been looked up, and "$0.99" passes as a value.
    EXPECT_TRUE(log.lines().empty());
}

// The tables the game ships: each one parses, keeps its texts whole through
// the character filter, has exactly the English keys and the same
// placeholders per key.
std::filesystem::path i18nShippedAssets() {
    // The fallback path is relative to the working directory, so a run from elsewhere needs the
    // variable.
    const char* env = std::getenv("QG_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

// Returns a set, so a translation may reorder or repeat placeholders. In "Zone {0} of {1}" the
// first brace is at 5 and its end at 7, which cuts the three characters "{0}". An opening brace
// without a closing one is ignored.
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> found;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
        if (size_t end = text.find('}', at); end != std::string::npos)
            found.insert(text.substr(at, end - at + 1));
    return found;
}

TEST(I18nShippedTables, EveryLanguageHasTheEnglishKeysAndItsTextsSurvive) {
    const std::filesystem::path root = i18nShippedAssets();
    ASSERT_TRUE(std::filesystem::exists(root / "AssetBundles/localization/english"))
        << "run from the repository or set QG_ASSETS; looked in " << root;
    eng::AssetStore store(root, root / "Resources");
    const std::pair<const char*, const char*> languages[] = {{"English", "en"}, {"Dutch", "nl"},
                                                             {"French", "fr"},  {"German", "de"},
                                                             {"Russian", "ru"}, {"Spanish", "es"}};
    std::map<std::string, std::map<std::string, std::string, std::less<>>> tables;
    for (const auto& [language, code] : languages) {
        // A failed load keeps the earlier table, so without this reset the previous language's
        // texts could pass for those of the current one.
        I18n::resetForTests();
        eng::LogCapture log;
        I18n::LoadLanguage(language, &store);
        EXPECT_EQ(I18n::LoadedLanguageCode(), code);
        for (const eng::LogLine& line : log.lines())
            EXPECT_EQ(line.level, eng::LogLevel::Info) << language << ": " << line.text;
        for (const auto& [key, text] : I18n::entries())
            EXPECT_EQ(I18n::RemoveUnusualCharactersFromString(text), text)
                << language << " " << key << " would lose characters";
        // Kept as a separate map, because the next reset empties the shared table.
        tables[language] = I18n::entries();
    }
    I18n::resetForTests();
    const auto& english = tables["English"];
    // With no English keys the inner loop below would check nothing and the test would pass
    // without meaning.
    ASSERT_FALSE(english.empty());
    for (const auto& [language, entries] : tables) {
        for (const auto& [key, text] : english) {
            auto it = entries.find(key);
            ASSERT_NE(it, entries.end()) << language << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << language << " " << key;
            EXPECT_EQ(placeholders(it->second), placeholders(text)) << language << " " << key;
        }
        // All English keys were found above, so an equal size rules out extra ones.
        EXPECT_EQ(entries.size(), english.size()) << language << " has keys English lacks";
    }
}

}  // namespace
