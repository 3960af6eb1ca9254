/*
 * Checks which copy of a save record lives on when a server copy and a local copy meet. The table
 * gives both copies different coins and time stamps, hands their ownership to Compare and
 * recognises the winner by its coins, its log line and its dirty flag. The later stamp wins, a tie
 * goes to the local copy, and without either copy a new record comes back.
 */
#include "app/data/save/SaveDataCompare.h"

#include <gtest/gtest.h>

#include "app/data/save/GameData.h"
#include "app/data/save/PlayerData.h"

namespace {

using app::GameData;
using app::Save::PlayerData;

// Builds one copy whose coins tell its origin: the test uses 100 for the server and 200 for the
// device.
std::unique_ptr<PlayerData> player(int coins, const char* stamp) {
    auto record = std::make_unique<PlayerData>();
    record->setCoins(coins);
    record->setSaveTimestamp(stamp);
    return record;
}

enum class Winner { Server, Local, New };

struct CompareCase {
    const char* name;
    const char* serverStamp;  // null: no server copy
    const char* localStamp;   // null: no local copy
    Winner winner;
    const char* line;
};

class SaveDataCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(SaveDataCompareTest, PicksTheCopySavedLastAndSaysWhy) {
    const CompareCase& c = GetParam();
    eng::LogCapture log;
    auto picked = app::SaveData::Compare(c.serverStamp ? player(100, c.serverStamp) : nullptr,
                                         c.localStamp ? player(200, c.localStamp) : nullptr);
    ASSERT_TRUE(picked);
    // A new record holds 0 coins, so it cannot be mistaken for either copy.
    const int expected = c.winner == Winner::Server ? 100 : c.winner == Winner::Local ? 200 : 0;
    EXPECT_EQ(picked->Coins(), expected);
    EXPECT_TRUE(log.contains(c.line)) << c.line;
    // A copy from the server is written to its file; the file's own copy is not rewritten.
    EXPECT_EQ(picked->IsDirty(), c.winner != Winner::Local);
}

// In OlderTextForms the server stamp is 12:02:00 against 11:58:03, so it wins by 3 minutes 57
// seconds. The text "yesterday" cannot be read and loses to a real date, even though it is the
// local copy.
INSTANTIATE_TEST_SUITE_P(
    Rule, SaveDataCompareTest,
    ::testing::Values(
        CompareCase{"ServerNewer", "2024-03-11T08:00:00Z", "2024-03-10T11:58:03Z", Winner::Server,
                    "Server data is newer for App.Data.Save.PlayerData."},
        CompareCase{"LocalNewer", "2024-03-10T11:58:03Z", "2024-03-10T11:58:04Z", Winner::Local,
                    "Local data is kept for App.Data.Save.PlayerData."},
        CompareCase{"TieKeepsLocal", "2024-03-10T11:58:03Z", "2024-03-10T11:58:03Z", Winner::Local,
                    "Local data is kept for App.Data.Save.PlayerData."},
        // Older files carry the device culture's text; they still compare by time.
        CompareCase{"OlderTextForms", "3/10/2024 12:02:00 PM", "2024-03-10T11:58:03Z",
                    Winner::Server, "Server data is newer for App.Data.Save.PlayerData."},
        CompareCase{"UnreadableStampCountsAsOldest", "2024-03-10T11:58:03Z", "yesterday",
                    Winner::Server, "Server data is newer for App.Data.Save.PlayerData."},
        CompareCase{"LocalOnly", nullptr, "2024-03-10T11:58:03Z", Winner::Local,
                    "No server data for App.Data.Save.PlayerData."},
        CompareCase{"ServerOnly", "2024-03-10T11:58:03Z", nullptr, Winner::Server,
                    "No local data for App.Data.Save.PlayerData"},
        CompareCase{"CleanDevice", nullptr, nullptr, Winner::New,
                    "No save data for App.Data.Save.PlayerData."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveDataCompare, TheRecordThatLivesOnIsValidated) {
    auto local = std::make_unique<PlayerData>();
    // The bad date comes in through JSON, the way a stored file would bring it, and not through a
    // setter.
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"sauceRefillDate":"not a date"})", *local));
    // A bare nullptr gives the template nothing to deduce the record type from, so it is named
    // here.
    auto picked = app::SaveData::Compare<PlayerData>(nullptr, std::move(local));
    EXPECT_NE(picked->SauceRefillDate(), "not a date");
}

}  // namespace
