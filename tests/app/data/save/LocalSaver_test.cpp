/*
 * Runs the local saver against real files: fixture saves are copied into a temporary folder,
 * loaded into records, changed and written back. A save writes only a dirty record; success stamps
 * the time and clears the flag, while failure leaves the file, the stamp and the flag as they
 * were. Loading tells a missing file, which is silent, from an unreadable one, which is logged and
 * copied aside. Both give back no record.
 */
#include "app/data/save/LocalSaver.h"

#include <gtest/gtest.h>

#include "app/data/RemoteSettingsData.h"
#include "app/data/save/GameData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SaveFixture.h"
#include "app/data/save/SinglePlayerData.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using app::LocalSaver;

// Every key of `expected` is in `actual` with the same value (objects compared
// the same way, so a record that grew fields still matches its older file).
void expectContains(const eng::Json& actual, const eng::Json& expected, const std::string& at) {
    // Anything that is not an object, arrays included, is compared whole, so an array that gained
    // an element does not match.
    if (!expected.is_object()) {
        EXPECT_EQ(actual, expected) << at;
        return;
    }
    // ASSERT_ leaves only this call of the recursion. The caller's loop goes on, so sibling keys
    // are still compared after a nested mismatch.
    ASSERT_TRUE(actual.is_object()) << at;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        ASSERT_TRUE(actual.contains(it.key())) << at << "." << it.key();
        expectContains(actual[it.key()], it.value(), at + "." + it.key());
    }
}

class LocalSaverTest : public ::testing::Test {
protected:
    LocalSaverTest() { test::copySaveFixtures(dir.path()); }

    // Loads the fixture, rewrites it and hands back the new file's text.
    template <class T>
    std::string roundTrip() {
        auto record = saver.Load<T>();
        // EXPECT_ with an early return, because ASSERT_ cannot be used in a function that returns
        // a value. The empty string then fails the caller's comparison as well.
        EXPECT_TRUE(record) << T::FILE_NAME;
        if (!record) return {};
        // Without the mark the save would be skipped and the text read back would be the untouched
        // fixture, which proves nothing.
        record->setIsDirty(true);
        EXPECT_TRUE(saver.Save(record.get()));
        std::string text = eng::readFileText(saver.pathOf(T::FILE_NAME)).value_or("");
        // Only the time stamp of the write differs.
        auto json = eng::parseJson(text);
        EXPECT_TRUE(json);
        if (!json) return {};
        (*json.value)["saveTimestamp"] =
            eng::parseJson(test::saveFixtureText(std::string(T::FILE_NAME)))
                .value->at("saveTimestamp");
        return eng::dumpJson(*json.value);
    }

    // Must stay declared before the saver: members are initialised in this order, and the saver is
    // built from this folder's path.
    test::TempDir dir;
    LocalSaver saver{dir.path(), test::kFixtureDevice};
};

TEST_F(LocalSaverTest, EveryRecordRoundTripsItsFileExactly) {
    EXPECT_EQ(roundTrip<app::GameData>(), test::saveFixtureText("GameData"));
    EXPECT_EQ(roundTrip<app::Save::PlayerData>(), test::saveFixtureText("PlayerData"));
    EXPECT_EQ(roundTrip<app::InventoryData>(), test::saveFixtureText("InventoryData"));
    EXPECT_EQ(roundTrip<app::SinglePlayerData>(), test::saveFixtureText("SinglePlayerData"));
    // The remote settings may write more keys than the older fixture holds, so they are checked
    // for containing it instead of for equal text.
    const std::string remote = roundTrip<app::RemoteSettingsData>();
    auto written = eng::parseJson(remote);
    ASSERT_TRUE(written);
    expectContains(*written.value,
                   *eng::parseJson(test::saveFixtureText("RemoteSettingsData")).value,
                   "RemoteSettingsData");
}

TEST_F(LocalSaverTest, LoadedValuesAreTheFilesNotTheDefaults) {
    auto player = saver.Load<app::Save::PlayerData>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Coins(), 1250);
    EXPECT_EQ(player->SauceRefillDate(), "3/10/2024 12:02:00 PM");  // kept as written
    EXPECT_EQ(player->GetSeasoningCount(app::SeasoningTileType::Basil), 0);
    EXPECT_EQ(player->GetSeasoningCount(app::SeasoningTileType::Sprinkles), 1);
    EXPECT_FALSE(player->GetQuestData(7).DateCreated() > app::DateTime::MinValue());
    auto campaign = saver.Load<app::SinglePlayerData>();
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->GetCityData(0).ZoneNodes().at(1).CoinRequirementToStart, 25);
    auto game = saver.Load<app::GameData>();
    EXPECT_EQ(game->InviteIds()[0], "invite-7");  // Validate is the merge's, not the load's
}

TEST_F(LocalSaverTest, MissingFileLoadsNothingQuietly) {
    // The subfolder is not created here, so the saver has to cope with a missing directory as well
    // as a missing file.
    LocalSaver empty{dir / "empty", test::kFixtureDevice};
    eng::LogCapture log;
    EXPECT_FALSE(empty.Load<app::GameData>());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalSaverTest, UnreadableFilesAreKeptAsideAndLoadNothing) {
    const std::string good = test::saveFixtureText("PlayerData");
    // The cases cover text that does not parse as well as valid JSON of the wrong shape. The
    // binary case passes its length, 4, because its first byte is NUL and a plain C string would
    // end there.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not json", "PlayerData v2\n"},
        {"empty", ""},
        {"wrong type", R"({"coins":"many"})"},
        {"not an object", "[1,2,3]"},
        {"binary", std::string("\x00\xff\xfe{", 4)},
    };
    const fs::path file = saver.pathOf("PlayerData");
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(eng::writeFileAtomically(file, c.text, error));
        eng::LogCapture log;
        EXPECT_FALSE(saver.Load<app::Save::PlayerData>()) << c.name;
        EXPECT_TRUE(log.containsPart("is unreadable")) << c.name;
        fs::path copy = file;
        copy += ".corrupt";
        // The path is the same for each case, so a new unreadable file has to replace the copy
        // left by the one before, byte for byte.
        EXPECT_EQ(eng::readFileText(copy), c.text) << c.name;
    }
}

TEST_F(LocalSaverTest, CleanRecordLeavesFileAndTimeStampAlone) {
    auto game = saver.Load<app::GameData>();
    game->setIsDirty(false);
    const auto before = fs::last_write_time(saver.pathOf("GameData"));
    EXPECT_TRUE(saver.Save(game.get()));
    EXPECT_EQ(game->SaveTimestamp(), "2024-03-10T11:58:03Z");
    EXPECT_EQ(fs::last_write_time(saver.pathOf("GameData")), before);
    // A null record counts as nothing to save and reports success. The type is spelled out because
    // it cannot be deduced from nullptr.
    EXPECT_TRUE(saver.Save<app::GameData>(nullptr));
}

TEST_F(LocalSaverTest, FailedWriteKeepsTheOldFileAndTheRecordDirty) {
    auto game = saver.Load<app::GameData>();
    game->setIsMusicMuted(false);
    // A folder where the temp file would go makes the write fail.
    fs::path temp = saver.pathOf("GameData");
    temp += ".tmp";
    fs::create_directories(temp / "blocker");
    eng::LogCapture log;
    EXPECT_FALSE(saver.Save(game.get()));
    EXPECT_TRUE(log.containsPart("Cannot write save file"));
    // Staying dirty is what lets a later save try again; a cleared flag would drop the change,
    // since clean records are skipped.
    EXPECT_TRUE(game->IsDirty());
    EXPECT_EQ(game->SaveTimestamp(), "2024-03-10T11:58:03Z");
    EXPECT_EQ(eng::readFileText(saver.pathOf("GameData")), test::saveFixtureText("GameData"));

    fs::remove_all(temp);
    EXPECT_TRUE(saver.Save(game.get()));  // the next save tries again
    EXPECT_FALSE(game->IsDirty());
    EXPECT_NE(game->SaveTimestamp(), "2024-03-10T11:58:03Z");
}

TEST_F(LocalSaverTest, DeleteRemovesTheFileAndAMissingOneIsNoError) {
    // A default record is enough here: deleting needs the record's type to find the file, not its
    // loaded contents.
    app::GameData game;
    saver.Delete(game);
    EXPECT_FALSE(fs::exists(saver.pathOf("GameData")));
    eng::LogCapture log;
    saver.Delete(game);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
