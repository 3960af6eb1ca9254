/*
 * Saves and loads DataPrefs through SaveLoadXml in a temporary folder and checks both the file
 * text and the values read back. Each test starts with the shared save layer reset and configured
 * from its own application object. Some tests save a record and compare the XML; others write the
 * file themselves to see how odd input is read. Reads and writes finish before the calls return,
 * so no test waits.
 */
#include "pw/saving/DataPrefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/application.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "pw/saving/ConstantsSaving.h"
#include "pw/saving/SaveLoadXml.h"
#include "support/temp_dir.h"

namespace {

using pw::ConstantsSaving;
using pw::DataPrefs;
using pw::InputData;
using pw::SaveLoadXml;

class DataPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveLoadXml::resetForTests();
        SaveLoadXml::configure(pw::SaveSettings::forApplication(app));
    }
    void TearDown() override { SaveLoadXml::resetForTests(); }

    // Writes a local copy, which lives long enough because the write is over when writeAsync
    // returns.
    void save(const DataPrefs& prefs) {
        DataPrefs copy = prefs;
        SaveLoadXml::writeAsync(ConstantsSaving::prefs(), copy, [] {});
    }
    DataPrefs load() {
        DataPrefs prefs;
        SaveLoadXml::readAsync(ConstantsSaving::prefs(), prefs, [] {});
        return prefs;
    }
    std::filesystem::path file() const { return app.persistentDataPath() / "prefs.xml"; }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // load() runs.
    void writeFile(const std::string& text) { std::ofstream(file()) << text; }
    static std::string wrap(const std::string& prefs) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n" + prefs + "</data>\n";
    }

    test::TempDir dir;
    // Declared after dir, whose paths it is built from.
    eng::Application app{dir / "data", dir / "streaming", "en_GB.UTF-8"};
};

TEST_F(DataPrefsTest, DefaultRecordIsFiveLinesInPrefsXml) {
    save(DataPrefs());
    EXPECT_EQ(eng::readFileText(file()),
              wrap("\t<Prefs version=\"0.1\" mutesfx=\"f\" mutemusic=\"f\">\n\t</Prefs>\n"));
}

TEST_F(DataPrefsTest, SwitchesAndBindingsSurviveARestart) {
    DataPrefs prefs;
    prefs.muteMusic = true;
    for (std::string_view type : DataPrefs::INPUT_TO_SAVE)
        prefs.setInput(type, std::string(type) == "MOVE_LEFT" ? "A" : "W", "None", "None");
    prefs.setInput("MOVE_DOWN", "None", "LeftButton", "LeftStickDown");  // replaces its first
    save(prefs);

    DataPrefs back = load();
    EXPECT_FALSE(back.muteSfx);
    EXPECT_TRUE(back.muteMusic);
    // The replaced MOVE_DOWN keeps its third place, and the list still has four entries.
    EXPECT_EQ(back.inputData(),
              (std::vector<InputData>{{"MOVE_UP", "W", "None", "None"},
                                      {"MOVE_LEFT", "A", "None", "None"},
                                      {"MOVE_DOWN", "None", "LeftButton", "LeftStickDown"},
                                      {"MOVE_RIGHT", "W", "None", "None"}}));
    EXPECT_NE(eng::readFileText(file())->find(
                  "\t\t<InputData version=\"0.1\" type=\"MOVE_UP\" key=\"W\" mouse=\"None\" "
                  "controller=\"None\"/>\n"),
              std::string::npos);
}

TEST_F(DataPrefsTest, OnlyLowerCaseTReadsAsOn) {
    // An empty or unknown value reads as off and does not fail the load.
    const std::pair<const char*, bool> cases[] = {
        {"t", true}, {"T", false}, {"true", false}, {"f", false}, {"", false}};
    for (auto [value, on] : cases) {
        writeFile(wrap(std::string("\t<Prefs version=\"0.1\" mutesfx=\"") + value +
                       "\" mutemusic=\"" + value + "\"/>\n"));
        DataPrefs prefs = load();
        EXPECT_EQ(prefs.muteSfx, on) << value;
        EXPECT_EQ(prefs.muteMusic, on) << value;
    }
}

TEST_F(DataPrefsTest, ReadKeepsDuplicatesAndRepairsIncompleteEntries) {
    writeFile(
        wrap("<Prefs>"
             "<InputData type=\"MOVE_UP\" key=\"W\" mouse=\"None\" controller=\"None\"/>"
             "<InputData type=\"MOVE_UP\" key=\"Up\" mouse=\"None\" controller=\"None\"/>"
             "<InputData key=\"Q\"/>"
             "<InputData type=\"MOVE_LEFT\" key=\"7\"/>"
             "<Other type=\"MOVE_DOWN\"/>"
             "</Prefs>\n"));
    eng::LogCapture log;
    DataPrefs prefs = load();
    // Both MOVE_UP entries and MOVE_LEFT remain; the entry without a type and the Other element
    // are left out.
    ASSERT_EQ(prefs.inputData().size(), 3u);
    // With duplicates, the first one in the file wins.
    EXPECT_EQ(prefs.getInput("MOVE_UP")->key, "W");
    // The missing mouse and controller attributes become "None".
    EXPECT_EQ(*prefs.getInput("MOVE_LEFT"), (InputData{"MOVE_LEFT", "7", "None", "None"}));
    EXPECT_FALSE(prefs.hasInput("MOVE_DOWN"));
    EXPECT_TRUE(log.contains("[DataPrefs] Skipping a saved binding without a \"type\""));
}

TEST_F(DataPrefsTest, MissingFileKeepsTheCurrentValues) {
    DataPrefs prefs;
    prefs.muteSfx = true;
    prefs.setInput("MOVE_UP", "W", "None", "None");
    // Reads into a filled record instead of using load(), whose fresh defaults would hide a record
    // that had been cleared.
    SaveLoadXml::readAsync(ConstantsSaving::prefs(), prefs, [] {});
    EXPECT_TRUE(prefs.muteSfx);
    EXPECT_TRUE(prefs.hasInput("MOVE_UP"));
}

}  // namespace
