/*
 * Checks a small key-value store kept in a JSON file. The constructor loads the file, setters and
 * deletes change memory alone, and save writes the result. Most tests therefore open a second
 * instance, or read the file directly, to see what really reached the disk. Values are stored as
 * text whatever setter was used, and typed getters parse that text when asked.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/file_io.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the bytes are on file before a
    // store opens it. Binary mode stops newline translation.
    void writeRaw(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // Must stay above file, whose initialiser uses it; members are built in declaration order.
    test::TempDir dir;
    fs::path file = dir / "prefs.json";
};

TEST_F(PreferencesTest, MissingFileStartsEmptyWithoutComplaint) {
    eng::LogCapture log;
    eng::Preferences prefs(file);
    EXPECT_FALSE(prefs.hasKey("save-version"));
    EXPECT_EQ(prefs.getString("save-version"), "");
    EXPECT_EQ(prefs.getString("save-version", "none"), "none");
    EXPECT_EQ(prefs.getInt("openedQuestlog"), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(file));  // nothing written until save
}

TEST_F(PreferencesTest, ValuesLastAcrossInstancesOnlyAfterSave) {
    {
        eng::Preferences prefs(file);
        prefs.setString("save-version", "0.0.16");
        prefs.setString("isMusicMuted", "true");
        prefs.setInt("openedQuestlog", 1);
        prefs.setFloat("volume", 0.1f);
        ASSERT_TRUE(prefs.save());
        // Set after the save and dropped with the instance, which shows that destruction does not
        // save.
        prefs.setString("unsaved", "x");
    }
    eng::Preferences again(file);
    EXPECT_EQ(again.getString("save-version"), "0.0.16");
    EXPECT_EQ(again.getString("isMusicMuted"), "true");
    EXPECT_EQ(again.getInt("openedQuestlog"), 1);
    EXPECT_EQ(again.getFloat("volume"), 0.1f);
    EXPECT_FALSE(again.hasKey("unsaved"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    eng::Preferences prefs(file);
    prefs.setString("a", "1");
    prefs.setString("b", "2");
    prefs.deleteKey("a");
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(eng::readFileText(file), R"({"b":"2"})");
    prefs.deleteAll();
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(eng::Preferences(file).hasKey("b"));
}

TEST_F(PreferencesTest, TypedReadsOfOtherTextGiveTheFallback) {
    eng::Preferences prefs(file);
    prefs.setString("word", "true");
    // A number must use up the whole text: 12abc is not read as 12, nor 2.5 as the integer 2.
    prefs.setString("partial", "12abc");
    prefs.setString("fraction", "2.5");
    EXPECT_EQ(prefs.getInt("word", -1), -1);
    EXPECT_EQ(prefs.getInt("partial", -1), -1);
    EXPECT_EQ(prefs.getInt("fraction", -1), -1);
    EXPECT_EQ(prefs.getFloat("fraction"), 2.5f);
    EXPECT_EQ(prefs.getFloat("word", 7), 7);
    prefs.setInt("n", -42);
    EXPECT_EQ(prefs.getString("n"), "-42");
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Cut-off JSON, a wrong top-level type, a value that is not a string, and an empty file. The
    // third is valid JSON but still counts as corrupt, because stored values are strings.
    const char* corrupt[] = {"{\"a\":", "[\"a\"]", "{\"a\":1}", ""};
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        writeRaw(text);
        eng::LogCapture log;
        eng::Preferences prefs(file);
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_TRUE(log.containsPart("Preferences: " + file.string() + " is corrupt"));
        EXPECT_TRUE(log.containsPart("kept as " + file.string() + ".corrupt, starting empty"));
        // The file set aside in an earlier pass must be replaced, since the name is the same each
        // time.
        EXPECT_EQ(eng::readFileText(fs::path(file.string() + ".corrupt")), text);

        prefs.setString("a", "fresh");
        ASSERT_TRUE(prefs.save());
        EXPECT_EQ(eng::Preferences(file).getString("a"), "fresh");
    }
}

TEST_F(PreferencesTest, FailedSaveLogsAndKeepsValuesInMemory) {
    fs::create_directories(file);  // a folder where the file should be
    eng::Preferences prefs(file);
    prefs.setString("a", "1");
    // Capture starts after loading, so messages from opening the folder path are not mixed with
    // those from the save.
    eng::LogCapture log;
    EXPECT_FALSE(prefs.save());
    EXPECT_TRUE(log.containsPart("Preferences: could not save " + file.string()));
    EXPECT_EQ(prefs.getString("a"), "1");
}

}  // namespace
