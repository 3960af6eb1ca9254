/*
 * Exercises the in-process game storage, which queues each call and answers it from a later world
 * step. The fixture signs in one user and steps the world by hand, so the tests decide exactly
 * when an answer may arrive. Objects can also be placed and inspected directly, without going
 * through a call, which lets a test check the stored state apart from the answer.
 */
#include "platform/storage/InProcessGameStorage.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/world.h"

namespace {

using platform::InProcessGameStorage;
using platform::StorageReadResult;
using platform::StorageStatus;

class InProcessGameStorageTest : public ::testing::Test {
protected:
    InProcessGameStorageTest() { storage.signIn("user-1"); }
    void frame() { world.step(1.0 / 60); }

    // Steps a single frame, so it relies on the latency being left at its default. With a longer
    // one it would return empty and the late callback would write to a local that is gone.
    std::optional<StorageReadResult> readSaves() {
        std::optional<StorageReadResult> answer;
        storage.read({{"saves", "game-data", "user-1"}, {"saves", "player-data", "user-1"}},
                     [&](StorageReadResult r) { answer = std::move(r); });
        frame();
        return answer;
    }

    // Declared before the storage because the storage is built on it; members are constructed in
    // this order and destroyed in reverse.
    eng::World world;
    InProcessGameStorage storage{world};
};

TEST_F(InProcessGameStorageTest, AnswersInALaterFrameAfterTheLatency) {
    // A latency of 2 means the third step answers: the first two pass with nothing delivered.
    storage.setLatencyFrames(2);
    std::optional<StorageStatus> answer;
    storage.write({{"saves", "game-data", "{}"}}, [&](StorageStatus s) { answer = s; });
    EXPECT_FALSE(answer);  // never inside the call
    EXPECT_EQ(storage.pending(), 1);
    frame();
    frame();
    EXPECT_FALSE(answer);
    EXPECT_FALSE(storage.get("user-1", "saves", "game-data"));  // takes effect when answered
    frame();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(storage.get("user-1", "saves", "game-data"), "{}");
    EXPECT_EQ(storage.pending(), 0);
}

TEST_F(InProcessGameStorageTest, ReadsFoundObjectsOfTheNamedOwnerInOrder) {
    storage.put("user-1", "saves", "player-data", R"({"coins":3})");
    // Same collection and key as one of those read, but another owner, so it must not turn up in
    // the answer.
    storage.put("user-2", "saves", "game-data", "{}");
    auto answer = readSaves();
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->status.ok);
    // Two keys were asked for and one exists for user-1. The absent one is left out and the status
    // stays ok.
    ASSERT_EQ(answer->objects.size(), 1u);
    EXPECT_EQ(answer->objects[0].key, "player-data");
    EXPECT_EQ(answer->objects[0].value, R"({"coins":3})");
}

TEST_F(InProcessGameStorageTest, DeleteRemovesAndMissingObjectsAreNoError) {
    storage.put("user-1", "saves", "game-data", "{}");
    std::optional<StorageStatus> answer;
    storage.remove({{"saves", "game-data", "user-1"}, {"saves", "inventory-data", "user-1"}},
                   [&](StorageStatus s) { answer = s; });
    frame();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok);
    // The second key never existed, yet the delete succeeds as a whole.
    EXPECT_EQ(storage.objectCount(), 0u);
}

TEST_F(InProcessGameStorageTest, FailuresAnswerWithTheirMessageAndChangeNothing) {
    storage.put("user-1", "saves", "game-data", "old");
    storage.failCalls("read", "timeout");
    storage.failCalls("write", "refused");
    storage.failCalls("delete", "offline");

    auto read = readSaves();
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->status.ok);
    // Only part of the message is compared, so the storage may add text around it.
    EXPECT_NE(read->status.error.find("timeout"), std::string::npos);

    std::optional<StorageStatus> written, deleted;
    storage.write({{"saves", "game-data", "new"}}, [&](StorageStatus s) { written = s; });
    storage.remove({{"saves", "game-data", "user-1"}}, [&](StorageStatus s) { deleted = s; });
    // Both calls were queued before this step, and the one frame answers both.
    frame();
    ASSERT_TRUE(written && deleted);
    EXPECT_FALSE(written->ok);
    EXPECT_FALSE(deleted->ok);
    EXPECT_EQ(storage.get("user-1", "saves", "game-data"), "old");
    EXPECT_EQ(storage.count("write"), 1);  // failed calls are still recorded
}

TEST_F(InProcessGameStorageTest, WithoutASessionEveryCallFails) {
    // An empty user id ends the session that the fixture opened.
    storage.signIn("");
    auto read = readSaves();
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->status.ok);
    EXPECT_EQ(read->status.error, "no session");
}

}  // namespace
