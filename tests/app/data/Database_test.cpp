/*
 * Drives a database through loading, saving, pausing, quitting and destruction, and checks what
 * lands in the local files, in preferences and on the in-process server. Server work advances only
 * as the world steps frames, so a test steps frames before it looks at the server, whereas local
 * files can be checked right after a save. Records are reached through static accessors on the
 * database, so the tests read and change the same records that it saves. A load has to finish
 * before any save takes effect.
 */
#include "app/data/Database.h"

#include <gtest/gtest.h>

#include "app/data/SavedDatabaseFixture.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using app::Database;

class DatabaseTest : public test::SavedDatabaseFixture {};

TEST_F(DatabaseTest, CleanDeviceStartsNewRecordsAndWritesTheirFiles) {
    eng::LogCapture log;
    loaded();
    for (const char* type : {"GameData", "PlayerData", "InventoryData", "SinglePlayerData"})
        EXPECT_TRUE(log.contains(std::string("No save data for App.Data.Save.") + type + "."));
    for (const char* stem : {"RemoteSettingsData", "GameData", "PlayerData", "InventoryData"})
        EXPECT_TRUE(fs::exists(file(stem))) << stem;
    // The campaign record is the exception to writing new records at once, so its file must be
    // absent even though the load reported it as new.
    EXPECT_FALSE(fs::exists(file("SinglePlayerData")));  // no city changed yet
    EXPECT_EQ(prefs.getString("save-version"), "0.0.16");
    EXPECT_EQ(prefs.getString("isMusicMuted"), "false");
    EXPECT_EQ(Database::GameData()->DeviceID(), application.deviceId());
}

TEST_F(DatabaseTest, LoadedRecordsTakeRemoteValuesMutesAndValidation) {
    useFixtureFiles();
    // Set before the load, because the loaded settings record is expected to carry the remote
    // value already when the load completes.
    remote.set("PVP_sauce_max_amount", 90);
    loaded();
    EXPECT_EQ(Database::RemoteSettingsData()->MaxSauce(), 90);
    EXPECT_TRUE(musicMuted);
    EXPECT_EQ(Database::GameData()->InviteIds()[0], "invite-7");  // pending invites are kept
    EXPECT_EQ(Database::InventoryData()->GetTruckData(0).RecipeIDs(), (std::vector<int>{0, 4}));
}

TEST_F(DatabaseTest, UnreadableLocalGameRecordFallsBackToItsServerCopy) {
    useFixtureFiles();
    // The server copies carry the same time as the local files. A tie keeps the local copy, so the
    // server can win only for a record whose local file cannot be read.
    putServerCopies(kLocalStamp, test::kFixtureDevice);
    const std::string good = test::saveFixtureText("GameData");
    std::string error;
    // The first 40 characters of a good save are cut-off JSON, as a write that broke midway would
    // leave.
    ASSERT_TRUE(eng::writeFileAtomically(file("GameData"), good.substr(0, 40), error));
    eng::LogCapture log;
    Database* db = createDatabase();
    eng::AsyncOp load = db->Load();
    ASSERT_TRUE(finish(load));
    EXPECT_FALSE(load->failed());
    EXPECT_TRUE(log.containsPart("is unreadable"));
    EXPECT_TRUE(log.contains("No local data for App.Data.Save.GameData"));
    EXPECT_TRUE(Database::GameData()->IsMusicMuted());
    // Each record on its own: the readable player file is as new as the server's.
    EXPECT_TRUE(log.contains("Local data is kept for App.Data.Save.PlayerData."));
    // The server's copy holds 777 coins, so 1250 proves that the damaged game file did not pull
    // the player record over to the server side.
    EXPECT_EQ(player().Coins(), 1250);
    fs::path copy = file("GameData");
    copy += ".corrupt";
    // The damaged bytes are kept beside the save under an added .corrupt ending, while the save
    // file itself is replaced by readable JSON.
    EXPECT_EQ(eng::readFileText(copy), good.substr(0, 40));
    EXPECT_EQ(eng::parseJson(fileText("GameData")).value.has_value(), true);  // replaced
}

TEST_F(DatabaseTest, UnreadableFilesWithoutServerGiveNewRecords) {
    useFixtureFiles();
    // Set before the load so that no server copy can stand in for the broken file; a new record
    // with 0 coins is the only outcome left.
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

// A campaign record that starts new is not written until a city changes;
// its unreadable file was left in place and reported at every start.
TEST_F(DatabaseTest, AnUnreadableCampaignFileIsReportedOnce) {
    app::ConstantsApp::OfflineModeEnabled = true;
    std::string error;
    ASSERT_TRUE(eng::writeFileAtomically(file("SinglePlayerData"), "{\"cityDatas\":", error));
    Database* first = nullptr;
    {
        eng::LogCapture log;
        first = loaded();
        EXPECT_TRUE(log.containsPart("is unreadable"));
    }
    fs::path copy = file("SinglePlayerData");
    copy += ".corrupt";
    EXPECT_EQ(eng::readFileText(copy), "{\"cityDatas\":");
    // The first database must be gone before the next is created, since an existing instance keeps
    // its place and the second would not act as a fresh start.
    world.destroyImmediate(&first->gameObject());  // the next start
    eng::LogCapture again;
    loaded();
    EXPECT_FALSE(again.containsPart("is unreadable"));
    EXPECT_TRUE(again.contains("No save data for App.Data.Save.SinglePlayerData."));
    // The copy set aside at the first start must survive the second one unchanged.
    EXPECT_EQ(eng::readFileText(copy), "{\"cityDatas\":");
}

TEST_F(DatabaseTest, NothingIsSavedBeforeTheFirstLoad) {
    Database* db = createDatabase();
    // The record can already be changed before a load, but writing it then could replace real
    // progress with an empty record. Neither an explicit save nor a pause may get through.
    player().setCoins(5);
    db->Save(true);
    world.sendPause(true);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_FALSE(fs::exists(file("PlayerData")));
    EXPECT_EQ(storage.count("write"), 0);
}

// Pausing and quitting write the files at once and send what waits for the
// server then: the app may never come back to send it later.
TEST_F(DatabaseTest, PauseAndQuitWriteTheDirtyRecordsAtOnceAndSendThem) {
    loaded();
    player().setCoins(40);
    world.sendPause(true);
    EXPECT_NE(fileText("PlayerData").find(R"("coins":40)"), std::string::npos);
    frames(5);
    EXPECT_TRUE(serverHasCoins(40)) << "the pause sent the progress";
    player().setCoins(41);
    world.sendPause(false);  // resuming saves nothing
    // Memory holds 41 while the file still says 40, which shows that resuming wrote nothing; the
    // quit below is what brings the file up to date.
    EXPECT_NE(fileText("PlayerData").find(R"("coins":40)"), std::string::npos);
    world.sendQuit();
    EXPECT_NE(fileText("PlayerData").find(R"("coins":41)"), std::string::npos);
    frames(5);
    EXPECT_TRUE(serverHasCoins(41));
}

// Progress saved locally reaches the server without anyone asking: a burst
// of saves makes one send, after a short wait, never within the frame.
TEST_F(DatabaseTest, LocalSavesReachTheServerInOneCoalescedSend) {
    Database* db = loaded();
    // Frames last 1/60 second, so the delay times 60 is the wait in frames, and 10 more let the
    // send finish. Without draining it here, the load's own send would be counted with the burst.
    frames(static_cast<int>(Database::kServerSendDelay * 60) + 10);  // the load's own send
    const int before = storage.count("write");
    for (int coins : {60, 61, 62}) {
        player().setCoins(coins);
        db->Save(false);
    }
    EXPECT_TRUE(db->serverSendQueued());
    EXPECT_EQ(storage.count("write"), before) << "no frame waits for the server";
    // Stops 30 frames short of the delay, so nothing may have gone out yet. The 60 frames that
    // follow end 30 past it, leaving time for the server to answer.
    frames(static_cast<int>(Database::kServerSendDelay * 60) - 30);
    EXPECT_EQ(storage.count("write"), before) << "still coalescing";
    frames(60);
    EXPECT_FALSE(db->serverSendQueued());
    EXPECT_TRUE(serverHasCoins(62));
    EXPECT_EQ(storage.count("write") - before, 1) << "one send for the burst";
}

// A newer local copy (saved while offline) goes up after the next load.
TEST_F(DatabaseTest, ANewerLocalCopyGoesUpAfterTheLoad) {
    useFixtureFiles();
    putServerCopies("2020-01-01T00:00:00Z");  // older than the files
    Database* db = createDatabase();
    ASSERT_TRUE(finish(db->Load()));
    EXPECT_EQ(player().Coins(), 1250);
    frames(static_cast<int>(Database::kServerSendDelay * 60) + 10);
    EXPECT_TRUE(serverHasCoins(1250));
}

TEST_F(DatabaseTest, ASaveDuringAServerWriteWritesLocallyAndRunsOnceMore) {
    Database* db = loaded();
    // The latency keeps the first save in flight while the next two arrive. Those write the file
    // at once and together ask for one re-run, giving two server writes and not three.
    storage.setLatencyFrames(2);
    db->Save(true);
    EXPECT_TRUE(db->saving());
    player().setCoins(5);
    db->Save(false);
    db->Save(false);
    EXPECT_NE(fileText("PlayerData").find(R"("coins":5)"), std::string::npos);
    // Each server save checks the server copies before it writes.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FALSE(db->saving());
    // The later calls passed false, yet the re-run still goes to the server; otherwise the 5 coins
    // would stay in the local file only.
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
    // The first write was refused, so a value here can come only from a later save, which shows
    // that the failure did not leave the database stuck in its saving state.
    EXPECT_NE(serverValue("game-data"), "");
}

TEST_F(DatabaseTest, AFailedLocalWriteKeepsTheRecordDirtyAndSavingGoesOn) {
    Database* db = loaded();
    player().setCoins(9);
    fs::path temp = file("PlayerData");
    temp += ".tmp";
    // A non-empty folder in the place of the temporary file makes the local write fail without
    // touching the save file.
    fs::create_directories(temp / "blocker");
    eng::LogCapture log;
    db->Save(false);
    EXPECT_TRUE(log.containsPart("Cannot write save file"));
    // The dirty mark is what makes the next save write the record again; clearing it after a
    // failed write would lose the 9 coins.
    EXPECT_TRUE(player().IsDirty());
    EXPECT_FALSE(db->saving());
    fs::remove_all(temp);
    db->Save(false);
    EXPECT_FALSE(player().IsDirty());
    EXPECT_NE(fileText("PlayerData").find(R"("coins":9)"), std::string::npos);
}

TEST_F(DatabaseTest, OfflineRunsKeepToTheLocalFiles) {
    useFixtureFiles();
    putServerCopies(kLocalStamp);
    app::ConstantsApp::OfflineModeEnabled = true;
    Database* db = createDatabase();
    // Offline, the operation is complete when Load returns, so no frame is stepped before the
    // record is read.
    EXPECT_TRUE(db->Load()->isDone());  // nothing to wait for
    EXPECT_EQ(player().Coins(), 1250);
    Database::GameData()->setIsMusicMuted(false);
    db->Save(true);
    for (int i = 0; i < 3; ++i)
        frame();
    // Even a save that asks for the server makes no call, neither the check read nor the write.
    EXPECT_EQ(storage.count("read") + storage.count("write"), 0);
    // The save copies the mute setting to preferences as well, which needs no server.
    EXPECT_EQ(prefs.getString("isMusicMuted"), "false");
    db->Save(false);
    EXPECT_FALSE(db->serverSendQueued()) << "offline progress stays local";
}

TEST_F(DatabaseTest, TheFirstInstanceStaysAndASecondComplains) {
    Database* first = createDatabase();
    eng::LogCapture log;
    createDatabase("Second");
    EXPECT_TRUE(
        log.contains("Creating a new instance of Database when an instance already exists!"));
    // The later instance only logs its complaint; callers keep getting the first one and its
    // records.
    EXPECT_EQ(Database::Instance(), first);
    EXPECT_TRUE(first->gameObject().persistent());
}

TEST_F(DatabaseTest, TheFirstInstanceIsTheWorldsDatabaseUntilItIsDestroyed) {
    Database* first = createDatabase();
    eng::LogCapture log;
    Database* second = createDatabase("Second");
    EXPECT_EQ(world.service<Database>(), first);
    // Destroying the second must not clear the registration, because it never held it. Only the
    // end of the first leaves the world without a database.
    world.destroyImmediate(&second->gameObject());
    EXPECT_EQ(world.service<Database>(), first);
    world.destroyImmediate(&first->gameObject());
    EXPECT_EQ(world.service<Database>(), nullptr);
}

}  // namespace
