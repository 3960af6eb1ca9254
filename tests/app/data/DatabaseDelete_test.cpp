// Deleting the account: both copies go, and a delete the server has not
// confirmed stays pending until it has, without the deleted data coming back.
#include <gtest/gtest.h>

#include "app/data/Database.h"
#include "app/data/SavedDatabaseFixture.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using app::Database;

class DatabaseDeleteTest : public test::SavedDatabaseFixture {
protected:
    DatabaseDeleteTest() {
        useFixtureFiles();
        putServerCopies("2024-03-11T08:00:00Z");
    }
    // The game started again: a new database over the same files and server.
    Database* restart(Database* old) {
        world.destroyImmediate(&old->gameObject());
        frame();
        return loaded();
    }
};

TEST_F(DatabaseDeleteTest, DeleteWipesBothCopiesAndLoadsNewRecords) {
    app::ConstantsApp::singlePlayerZoneId = 4;
    Database* db = loaded();
    eng::LogCapture log;
    eng::AsyncOp wiped = db->Delete();
    db->Save(false);  // nothing is written back while the wipe runs
    EXPECT_FALSE(fs::exists(file("PlayerData")));
    ASSERT_TRUE(finish(wiped));
    EXPECT_FALSE(wiped->failed()) << wiped->error();
    EXPECT_EQ(storage.objectCount(), 0u);
    EXPECT_EQ(app::ConstantsApp::singlePlayerZoneId, 1);
    EXPECT_EQ(log.count("No save data for App.Data.Save.PlayerData."), 1);
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_NE(fileText("PlayerData").find(R"("coins":0)"), std::string::npos);
    EXPECT_FALSE(fs::exists(file("SinglePlayerData")));
    EXPECT_FALSE(db->deletePending());
    EXPECT_FALSE(prefs.hasKey("pending-delete"));
}

// The deleted account's session is gone with it: the fresh records are kept
// locally until the next sign-in loads again, and only then sent.
TEST_F(DatabaseDeleteTest, NothingIsSentToTheServerAfterADeleteUntilTheNextLoad) {
    Database* db = loaded();
    ASSERT_TRUE(finish(db->Delete()));
    player().setCoins(7);
    db->Save(false);
    EXPECT_FALSE(db->serverSendQueued());
    frames(static_cast<int>(Database::kServerSendDelay * 60) + 10);
    world.sendPause(true);
    frames(5);
    EXPECT_EQ(storage.objectCount(), 0u) << "nothing went to the deleted account";
    ASSERT_TRUE(finish(db->Load()));
    db->Save(false);
    EXPECT_TRUE(db->serverSendQueued()) << "a new load lets progress go up again";
}

TEST_F(DatabaseDeleteTest, AFailedServerDeleteIsReportedAndNeverBringsTheDataBack) {
    Database* db = loaded();
    storage.failCalls("delete", "refused");
    eng::LogCapture log;
    eng::AsyncOp wiped = db->Delete();
    ASSERT_TRUE(finish(wiped));
    EXPECT_TRUE(wiped->failed());
    EXPECT_TRUE(
        log.contains("Could not delete from the game-server database: storage.delete: refused"));
    EXPECT_TRUE(db->deletePending());
    EXPECT_EQ(prefs.getString("pending-delete"), kUser);
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_EQ(storage.count("read"), 1);    // only the first load read the server
    EXPECT_EQ(storage.count("delete"), 1);  // asked once, not again by the save ending the load

    // Still refused: the next start keeps the new records and writes nothing up.
    player().setCoins(3);
    db->Save(false);
    db = restart(db);
    EXPECT_EQ(player().Coins(), 3);
    saveToServer(*db);
    EXPECT_EQ(storage.count("write"), 0);
    EXPECT_TRUE(serverHasCoins(777));

    // The server takes the delete at last: the old progress is gone for good.
    storage.clearFailures();
    db = restart(db);
    EXPECT_FALSE(db->deletePending());
    EXPECT_EQ(storage.get(kUser, "saves", "player-data"), std::nullopt);
    EXPECT_EQ(player().Coins(), 3);
    saveToServer(*db);
    EXPECT_TRUE(serverHasCoins(3));
}

// A save file that cannot be removed would be read back by the load that
// follows: the delete must not report success.
TEST_F(DatabaseDeleteTest, ALocalFileThatCannotBeRemovedFailsTheDelete) {
    Database* db = loaded();
    // A non-empty folder in the save file's place: remove() refuses it.
    fs::remove(file("PlayerData"));
    fs::create_directories(file("PlayerData") / "stuck");
    eng::LogCapture log;
    eng::AsyncOp wiped = db->Delete();
    ASSERT_TRUE(finish(wiped));
    EXPECT_TRUE(wiped->failed());
    EXPECT_NE(wiped->error().find("could not be deleted"), std::string::npos) << wiped->error();
    EXPECT_TRUE(db->localDeleteFailed());
    EXPECT_TRUE(log.containsPart("Cannot delete save file"));
    fs::remove_all(file("PlayerData"));
    // The next delete that works clears the mark.
    wiped = db->Delete();
    ASSERT_TRUE(finish(wiped));
    EXPECT_FALSE(db->localDeleteFailed());
}

TEST_F(DatabaseDeleteTest, APendingDeleteIsFinishedByTheNextSave) {
    Database* db = loaded();
    storage.failCalls("delete", "refused");
    ASSERT_TRUE(finish(db->Delete()));
    storage.clearFailures();
    player().setCoins(8);
    saveToServer(*db);
    EXPECT_FALSE(db->deletePending());
    EXPECT_TRUE(serverHasCoins(8));
    EXPECT_EQ(storage.get(kUser, "saves", "singleplayer-data"), std::nullopt);
}

TEST_F(DatabaseDeleteTest, AnOfflineDeleteIsPendingUntilTheServerCanBeReached) {
    Database* db = loaded();
    app::ConstantsApp::OfflineModeEnabled = true;
    eng::AsyncOp wiped = db->Delete();
    ASSERT_TRUE(finish(wiped));
    EXPECT_TRUE(wiped->failed());
    EXPECT_TRUE(db->deletePending());
    EXPECT_EQ(storage.count("delete"), 0);

    app::ConstantsApp::OfflineModeEnabled = false;
    db = restart(db);
    EXPECT_FALSE(db->deletePending());
    EXPECT_EQ(storage.objectCount(), 0u);
    EXPECT_EQ(player().Coins(), 0);
}

}  // namespace
