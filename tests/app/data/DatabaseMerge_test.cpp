// Which copy of each record a load keeps, and when the server copies may be
// written over.
#include <gtest/gtest.h>

#include "app/data/Database.h"
#include "app/data/SavedDatabaseFixture.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using app::Database;

class DatabaseMergeTest : public test::SavedDatabaseFixture {};

struct MergeCase {
    const char* name;
    bool localFiles;
    const char* serverStamp;  // null: nothing on the server
    const char* serverDevice;
    bool readFails;
    int coins;  // 1250 local, 777 server, 0 new
    const char* line;
    bool serverWritable;
};

class DatabaseMergeRuleTest : public DatabaseMergeTest,
                              public ::testing::WithParamInterface<MergeCase> {};

TEST_P(DatabaseMergeRuleTest, PicksEachRecordAndGuardsTheServerCopies) {
    const MergeCase& c = GetParam();
    useDeviceId(test::kFixtureDevice);
    if (c.localFiles) test::copySaveFixtures(dir.path());
    if (c.serverStamp) putServerCopies(c.serverStamp, c.serverDevice);
    if (c.readFails) storage.failCalls("read", "connection reset");
    const std::string serverBefore = serverValue("player-data");

    eng::LogCapture log;
    Database* db = createDatabase();
    eng::AsyncOp load = db->Load();
    EXPECT_FALSE(load->isDone());  // the server answers in a later frame
    ASSERT_TRUE(finish(load));
    EXPECT_FALSE(load->failed()) << load->error();
    EXPECT_EQ(player().Coins(), c.coins);
    EXPECT_TRUE(log.contains(c.line)) << c.line;
    EXPECT_EQ(networkErrors, c.readFails ? 1 : 0);
    EXPECT_EQ(db->serverWritesAllowed(), c.serverWritable);
    EXPECT_TRUE(db->canSave());

    storage.clearFailures();
    saveToServer(*db);
    EXPECT_EQ(storage.count("write"), c.serverWritable ? 1 : 0);
    if (!c.serverWritable) {
        EXPECT_EQ(serverValue("player-data"), serverBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, DatabaseMergeRuleTest,
    ::testing::Values(
        MergeCase{"LocalOnly", true, nullptr, nullptr, false, 1250,
                  "No server data for App.Data.Save.PlayerData.", true},
        MergeCase{"ServerOnly", false, "2024-03-10T11:58:03Z", "ffffffffffffffffffffffffffffffff",
                  false, 777, "No local data for App.Data.Save.PlayerData", true},
        // Another device played on after this one: its progress is the newer,
        // whichever device the record line began on.
        MergeCase{"ServerNewerFromTheSameLine", true, "2024-03-11T08:00:00Z", test::kFixtureDevice,
                  false, 777, "Server data is newer for App.Data.Save.PlayerData.", true},
        MergeCase{"ServerNewerFromAnotherLine", true, "2024-03-11T08:00:00Z",
                  "ffffffffffffffffffffffffffffffff", false, 777,
                  "Server data is newer for App.Data.Save.PlayerData.", true},
        MergeCase{"LocalNewerThanAnotherDevice", true, "2024-03-01T08:00:00Z",
                  "ffffffffffffffffffffffffffffffff", false, 1250,
                  "Local data is kept for App.Data.Save.PlayerData.", true},
        MergeCase{"SameTimeKeepsLocal", true, "2024-03-10T11:58:03Z",
                  "ffffffffffffffffffffffffffffffff", false, 1250,
                  "Local data is kept for App.Data.Save.PlayerData.", true},
        // The local copy may be played, but must not replace what the server holds.
        MergeCase{"FailedRead", true, "2024-03-11T08:00:00Z", "ffffffffffffffffffffffffffffffff",
                  true, 1250, "No server data for App.Data.Save.PlayerData.", false},
        MergeCase{"FailedReadOnACleanDevice", false, "2024-03-11T08:00:00Z",
                  "ffffffffffffffffffffffffffffffff", true, 0,
                  "No save data for App.Data.Save.PlayerData.", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseMergeTest, TwoDevicesTakingTurnsKeepEachOthersProgress) {
    // Phone A starts the account.
    useDeviceId("phone-a");
    Database* a = loaded();
    player().setCoins(100);
    saveToServer(*a);
    world.destroyImmediate(&a->gameObject());
    frame();

    // Phone B picks it up and plays on.
    clock.advanceSeconds(3600);
    useDeviceId("phone-b");
    Database* b = loaded();
    EXPECT_EQ(player().Coins(), 100);
    player().setCoins(150);
    saveToServer(*b);
    world.destroyImmediate(&b->gameObject());
    frame();

    // Back on phone A: B's progress is the newer, and stays on the server.
    clock.advanceSeconds(3600);
    useDeviceId("phone-a");
    Database* again = loaded();
    EXPECT_EQ(player().Coins(), 150);
    saveToServer(*again);
    EXPECT_TRUE(serverHasCoins(150));
}

TEST_F(DatabaseMergeTest, ALoadRewritesNoFileThatItKept) {
    useFixtureFiles();
    putServerCopies("2024-03-01T08:00:00Z");
    loaded();
    // A re-stamped stale copy would later win over newer progress on the server.
    EXPECT_EQ(fileText("GameData"), test::saveFixtureText("GameData"));
    EXPECT_EQ(fileText("InventoryData"), test::saveFixtureText("InventoryData"));
    EXPECT_FALSE(Database::InventoryData()->IsDirty());
}

TEST_F(DatabaseMergeTest, AServerCopyTakenOverIsWrittenToItsFile) {
    useFixtureFiles();
    putServerCopies("2024-03-11T08:00:00Z");
    loaded();
    EXPECT_NE(fileText("PlayerData").find(R"("coins":777)"), std::string::npos);
}

TEST_F(DatabaseMergeTest, AServerSaveLeavesACopyThatBecameNewerAlone) {
    useFixtureFiles();
    Database* db = loaded();
    // Another device saves while this one runs, later than this device's files.
    putServerCopies("2025-06-01T00:00:00Z", kOtherDevice, 5);
    eng::LogCapture log;
    saveToServer(*db);
    EXPECT_TRUE(serverHasCoins(5));
    EXPECT_TRUE(log.contains(
        "Database: the server copy of player-data is newer than this device's; not writing over "
        "it"));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
    // A change made here later is newer still, and goes up.
    clock.set(app::DateTime::utc(2025, 7, 1));
    player().setCoins(1300);
    saveToServer(*db);
    EXPECT_TRUE(serverHasCoins(1300));
}

TEST_F(DatabaseMergeTest, ACheckThatCannotReadTheServerWritesNothing) {
    Database* db = loaded();
    storage.failCalls("read", "timeout");
    eng::LogCapture log;
    saveToServer(*db);
    EXPECT_EQ(storage.count("write"), 0);
    EXPECT_TRUE(log.containsPart("SAVE ERROR: "));
    EXPECT_EQ(networkErrors, 0);  // the write's own business, not a lost connection
    EXPECT_FALSE(db->saving());
}

// --- another save version --------------------------------------------------------------

TEST_F(DatabaseMergeTest, AnotherSaveVersionReadsTheSavesAndKeepsTheServerProgress) {
    useFixtureFiles();
    prefs.setString("save-version", "0.0.15");
    putServerCopies("2024-03-11T08:00:00Z");
    Database* db = createDatabase();
    EXPECT_EQ(Database::SaveVersion(), "0.0.15");  // a stored value is not replaced on creation
    eng::LogCapture log;
    ASSERT_TRUE(finish(db->Load()));
    EXPECT_TRUE(log.containsPart("save version \"0.0.15\""));
    EXPECT_EQ(player().Coins(), 777);  // the server's newer progress
    EXPECT_EQ(Database::InventoryData()->GetTruckData(0).Level(), 4);  // the rest as saved
    EXPECT_EQ(prefs.getString("save-version"), "0.0.16");
    saveToServer(*db);
    EXPECT_TRUE(serverHasCoins(777));
}

TEST_F(DatabaseMergeTest, AnotherSaveVersionWithoutTheServerNeverWritesOverIt) {
    useFixtureFiles();
    prefs.setString("save-version", "0.0.15");
    putServerCopies("2024-03-11T08:00:00Z");
    storage.failCalls("read", "connection reset");
    Database* db = loaded();
    EXPECT_EQ(player().Coins(), 1250);  // the local files, not new records
    storage.clearFailures();
    saveToServer(*db);
    EXPECT_TRUE(serverHasCoins(777));
}

// --- unreadable server copies ----------------------------------------------------------

TEST_F(DatabaseMergeTest, AnUnreadableServerCopyIsKeptAsideAndNotReplacedByANewRecord) {
    putServerCopies("2024-03-11T08:00:00Z");
    storage.put(kUser, "saves", "player-data", R"({"coins":)");
    eng::LogCapture log;
    Database* db = loaded();
    EXPECT_TRUE(log.containsPart("Server copy of PlayerData is unreadable"));
    EXPECT_EQ(player().Coins(), 0);
    fs::path aside = file("PlayerData");
    aside += ".server-corrupt";
    EXPECT_EQ(eng::readFileText(aside), R"({"coins":)");
    saveToServer(*db);
    EXPECT_EQ(serverValue("player-data"), R"({"coins":)");
    EXPECT_NE(serverValue("game-data").find("2025-01-01T00:00:00Z"), std::string::npos)
        << "the readable records still sync";
}

TEST_F(DatabaseMergeTest, AnUnreadableServerCopyGivesWayToTheLocalOneOnceKeptAside) {
    useFixtureFiles();
    putServerCopies("2024-03-11T08:00:00Z");
    storage.put(kUser, "saves", "player-data", R"({"coins":)");
    Database* db = loaded();
    EXPECT_EQ(player().Coins(), 1250);
    saveToServer(*db);
    EXPECT_TRUE(serverHasCoins(1250));
    fs::path aside = file("PlayerData");
    aside += ".server-corrupt";
    EXPECT_EQ(eng::readFileText(aside), R"({"coins":)");
}

}  // namespace
