#include "app/data/Database.h"

#include <gtest/gtest.h>

#include "app/data/DatabaseFixture.h"
#include "app/data/save/SaveFixture.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using app::Database;

class DatabaseTest : public test::DatabaseFixture {
protected:
    // This device wrote the fixture files.
    void useFixtureFiles() {
        useDeviceId(test::kFixtureDevice);
        test::copySaveFixtures(dir.path());
    }
    // The server holds the fixture records as written on `device`, with 777 coins.
    void putServerCopies(const std::string& device) {
        app::GameData game;
        ASSERT_TRUE(eng::fromJsonOverwrite(test::saveFixtureText("GameData"), game));
        game.setDeviceID(device);
        app::Save::PlayerData player;
        ASSERT_TRUE(eng::fromJsonOverwrite(test::saveFixtureText("PlayerData"), player));
        player.setCoins(777);
        storage.put(kUser, "saves", "game-data", eng::toJson(game));
        storage.put(kUser, "saves", "player-data", eng::toJson(player));
        storage.put(kUser, "saves", "inventory-data", test::saveFixtureText("InventoryData"));
    }
    std::string serverValue(const std::string& key) {
        return storage.get(kUser, "saves", key).value_or("");
    }
    std::string fileText(const std::string& stem) {
        return eng::readFileText(file(stem)).value_or("");
    }
    app::Save::PlayerData& player() { return *Database::PlayerData(); }
};

struct MergeCase {
    const char* name;
    bool localFiles;
    const char* serverDevice;  // null: nothing on the server
    bool readFails;
    int coins;  // 1250 local, 777 server, 0 new
    const char* line;
    bool serverWritable;
};

class DatabaseMergeTest : public DatabaseTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(DatabaseMergeTest, PicksEachRecordAndGuardsTheServerCopies) {
    const MergeCase& c = GetParam();
    useDeviceId(test::kFixtureDevice);
    if (c.localFiles) test::copySaveFixtures(dir.path());
    if (c.serverDevice) putServerCopies(c.serverDevice);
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

    db->Save(true);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(storage.count("write"), c.serverWritable ? 1 : 0);
    if (!c.serverWritable) {
        EXPECT_EQ(serverValue("player-data"), serverBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, DatabaseMergeTest,
    ::testing::Values(MergeCase{"LocalOnly", true, nullptr, false, 1250,
                                "No server data for App.Data.Save.PlayerData.", true},
                      MergeCase{"ServerOnly", false, "ffffffffffffffffffffffffffffffff", false, 777,
                                "No local data for App.Data.Save.PlayerData", true},
                      MergeCase{"SameDevice", true, test::kFixtureDevice, false, 1250,
                                "Same device data for App.Data.Save.PlayerData.", true},
                      MergeCase{"OtherDevice", true, "ffffffffffffffffffffffffffffffff", false, 777,
                                "Different device data for App.Data.Save.PlayerData.", true},
                      // The local copy may be played, but must not replace what the server holds.
                      MergeCase{"FailedRead", true, "ffffffffffffffffffffffffffffffff", true, 1250,
                                "No server data for App.Data.Save.PlayerData.", false},
                      MergeCase{"FailedReadOnACleanDevice", false,
                                "ffffffffffffffffffffffffffffffff", true, 0,
                                "No save data for App.Data.Save.PlayerData.", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, CleanDeviceStartsNewRecordsAndWritesTheirFiles) {
    eng::LogCapture log;
    loaded();
    for (const char* type : {"GameData", "PlayerData", "InventoryData", "SinglePlayerData"})
        EXPECT_TRUE(log.contains(std::string("No save data for App.Data.Save.") + type + "."));
    for (const char* stem : {"RemoteSettingsData", "GameData", "PlayerData", "InventoryData"})
        EXPECT_TRUE(fs::exists(file(stem))) << stem;
    EXPECT_FALSE(fs::exists(file("SinglePlayerData")));  // no city changed yet
    EXPECT_EQ(prefs.getString("save-version"), "0.0.16");
    EXPECT_EQ(prefs.getString("isMusicMuted"), "false");
    EXPECT_EQ(Database::GameData()->DeviceID(), application.deviceId());
}

TEST_F(DatabaseTest, LoadedRecordsTakeRemoteValuesMutesAndValidation) {
    useFixtureFiles();
    remote.set("PVP_sauce_max_amount", 90);
    loaded();
    EXPECT_EQ(Database::RemoteSettingsData()->MaxSauce(), 90);
    EXPECT_TRUE(musicMuted);
    EXPECT_EQ(Database::GameData()->InviteIds()[0], "");  // invites never survive a load
    EXPECT_EQ(Database::InventoryData()->GetTruckData(0).RecipeIDs(), (std::vector<int>{0, 4}));
}

TEST_F(DatabaseTest, UnreadableLocalGameRecordFallsBackToTheServerCopies) {
    useFixtureFiles();
    putServerCopies(test::kFixtureDevice);
    const std::string good = test::saveFixtureText("GameData");
    std::string error;
    ASSERT_TRUE(eng::writeFileAtomically(file("GameData"), good.substr(0, 40), error));
    eng::LogCapture log;
    Database* db = createDatabase();
    eng::AsyncOp load = db->Load();
    ASSERT_TRUE(finish(load));
    EXPECT_FALSE(load->failed());
    EXPECT_TRUE(log.containsPart("is unreadable"));
    EXPECT_TRUE(log.contains("No local data for App.Data.Save.PlayerData"));
    EXPECT_EQ(player().Coins(), 777);
    fs::path copy = file("GameData");
    copy += ".corrupt";
    EXPECT_EQ(eng::readFileText(copy), good.substr(0, 40));
    EXPECT_EQ(eng::parseJson(fileText("GameData")).value.has_value(), true);  // replaced
}

TEST_F(DatabaseTest, UnreadableFilesWithoutServerGiveNewRecords) {
    useFixtureFiles();
    app::ConstantsApp::OfflineModeEnabled = true;
    std::string error;
    ASSERT_TRUE(eng::writeFileAtomically(file("PlayerData"), "{\"coins\":", error));
    eng::LogCapture log;
    Database* db = loaded();
    EXPECT_TRUE(db->canSave());
    EXPECT_TRUE(log.contains("No save data for App.Data.Save.PlayerData."));
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_EQ(Database::GameData()->DeviceID(), test::kFixtureDevice);  // the rest still loads
}

TEST_F(DatabaseTest, NothingIsSavedBeforeTheFirstLoad) {
    Database* db = createDatabase();
    player().setCoins(5);
    db->Save(true);
    world.sendPause(true);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_FALSE(fs::exists(file("PlayerData")));
    EXPECT_EQ(storage.count("write"), 0);
}

TEST_F(DatabaseTest, PauseAndQuitWriteTheDirtyRecordsAtOnce) {
    loaded();
    player().setCoins(40);
    world.sendPause(true);
    EXPECT_NE(fileText("PlayerData").find(R"("coins":40)"), std::string::npos);
    player().setCoins(41);
    world.sendPause(false);  // resuming saves nothing
    EXPECT_NE(fileText("PlayerData").find(R"("coins":40)"), std::string::npos);
    world.sendQuit();
    EXPECT_NE(fileText("PlayerData").find(R"("coins":41)"), std::string::npos);
    EXPECT_EQ(storage.count("write"), 0);  // local files only
}

TEST_F(DatabaseTest, ASaveDuringAServerWriteWritesLocallyAndRunsOnceMore) {
    Database* db = loaded();
    storage.setLatencyFrames(2);
    db->Save(true);
    EXPECT_TRUE(db->saving());
    player().setCoins(5);
    db->Save(false);
    db->Save(false);
    EXPECT_NE(fileText("PlayerData").find(R"("coins":5)"), std::string::npos);
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_FALSE(db->saving());
    EXPECT_EQ(storage.count("write"), 2);  // the re-run keeps the running save's server flag
    EXPECT_NE(serverValue("player-data").find(R"("coins":5)"), std::string::npos);
}

TEST_F(DatabaseTest, AFailedServerWriteIsLoggedAndLaterSavesStillReachTheServer) {
    Database* db = loaded();
    storage.failCalls("write", "refused");
    eng::LogCapture log;
    db->Save(true);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_TRUE(log.containsPart("SAVE ERROR: "));
    EXPECT_FALSE(db->saving());
    storage.clearFailures();
    db->Save(true);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_NE(serverValue("game-data"), "");
}

TEST_F(DatabaseTest, AFailedLocalWriteKeepsTheRecordDirtyAndSavingGoesOn) {
    Database* db = loaded();
    player().setCoins(9);
    fs::path temp = file("PlayerData");
    temp += ".tmp";
    fs::create_directories(temp / "blocker");
    eng::LogCapture log;
    db->Save(false);
    EXPECT_TRUE(log.containsPart("Cannot write save file"));
    EXPECT_TRUE(player().IsDirty());
    EXPECT_FALSE(db->saving());
    fs::remove_all(temp);
    db->Save(false);
    EXPECT_FALSE(player().IsDirty());
    EXPECT_NE(fileText("PlayerData").find(R"("coins":9)"), std::string::npos);
}

TEST_F(DatabaseTest, AnotherSaveVersionStartsOverWithoutReadingAnything) {
    useFixtureFiles();
    prefs.setString("save-version", "0.0.15");
    putServerCopies("ffffffffffffffffffffffffffffffff");
    Database* db = createDatabase();
    EXPECT_EQ(Database::SaveVersion(), "0.0.15");  // a stored value is not replaced on creation
    eng::AsyncOp load = db->Load();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_EQ(storage.count("read"), 0);
    EXPECT_EQ(prefs.getString("save-version"), "0.0.16");
    db->Save(true);  // the old server copies are replaced
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_NE(serverValue("player-data").find(R"("coins":0)"), std::string::npos);
}

TEST_F(DatabaseTest, OfflineRunsKeepToTheLocalFiles) {
    useFixtureFiles();
    putServerCopies("ffffffffffffffffffffffffffffffff");
    app::ConstantsApp::OfflineModeEnabled = true;
    Database* db = createDatabase();
    EXPECT_TRUE(db->Load()->isDone());  // nothing to wait for
    EXPECT_EQ(player().Coins(), 1250);
    Database::GameData()->setIsMusicMuted(false);
    db->Save(true);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(storage.count("read") + storage.count("write"), 0);
    EXPECT_EQ(prefs.getString("isMusicMuted"), "false");
}

TEST_F(DatabaseTest, DeleteWipesBothCopiesAndLoadsNewRecords) {
    useFixtureFiles();
    putServerCopies(test::kFixtureDevice);
    app::ConstantsApp::singlePlayerZoneId = 4;
    Database* db = loaded();
    eng::LogCapture log;
    eng::AsyncOp wiped = db->Delete();
    db->Save(false);  // nothing is written back while the wipe runs
    EXPECT_FALSE(fs::exists(file("PlayerData")));
    ASSERT_TRUE(finish(wiped));
    EXPECT_FALSE(wiped->failed());
    EXPECT_EQ(storage.objectCount(), 0u);
    EXPECT_EQ(app::ConstantsApp::singlePlayerZoneId, 1);
    EXPECT_EQ(log.count("No save data for App.Data.Save.PlayerData."), 1);
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_NE(fileText("PlayerData").find(R"("coins":0)"), std::string::npos);
    EXPECT_FALSE(fs::exists(file("SinglePlayerData")));
}

TEST_F(DatabaseTest, TheFirstInstanceStaysAndASecondComplains) {
    Database* first = createDatabase();
    eng::LogCapture log;
    createDatabase("Second");
    EXPECT_TRUE(
        log.contains("Creating a new instance of Database when an instance already exists!"));
    EXPECT_EQ(Database::Instance(), first);
    EXPECT_TRUE(first->gameObject().persistent());
}

}  // namespace
