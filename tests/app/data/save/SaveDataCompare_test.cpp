#include "app/data/save/SaveDataCompare.h"

#include <gtest/gtest.h>

#include "app/data/save/PlayerData.h"

namespace {

using app::GameData;
using app::Save::PlayerData;

std::unique_ptr<GameData> game(const char* deviceId) {
    auto record = std::make_unique<GameData>();
    record->setDeviceID(std::string(deviceId));
    return record;
}

std::unique_ptr<PlayerData> player(int coins) {
    auto record = std::make_unique<PlayerData>();
    record->setCoins(coins);
    return record;
}

enum class Winner { Server, Local, New };

struct MergeCase {
    const char* name;
    bool server, local;            // copies of the player record
    const char* serverGameDevice;  // null: no server game record
    const char* localGameDevice;   // null: no local game record
    Winner winner;
    const char* line;
};

class SaveDataCompareTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SaveDataCompareTest, PicksTheCopyAndSaysWhy) {
    const MergeCase& c = GetParam();
    auto serverGame = c.serverGameDevice ? game(c.serverGameDevice) : nullptr;
    auto localGame = c.localGameDevice ? game(c.localGameDevice) : nullptr;
    eng::LogCapture log;
    auto picked =
        app::SaveData::Compare(c.server ? player(100) : nullptr, c.local ? player(200) : nullptr,
                               serverGame.get(), localGame.get());
    ASSERT_TRUE(picked);
    const int expected = c.winner == Winner::Server ? 100 : c.winner == Winner::Local ? 200 : 0;
    EXPECT_EQ(picked->Coins(), expected);
    EXPECT_TRUE(log.contains(c.line)) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Rule, SaveDataCompareTest,
    ::testing::Values(MergeCase{"OtherDevice", true, true, "phone-b", "phone-a", Winner::Server,
                                "Different device data for App.Data.Save.PlayerData."},
                      MergeCase{"SameDevice", true, true, "phone-a", "phone-a", Winner::Local,
                                "Same device data for App.Data.Save.PlayerData."},
                      MergeCase{"LocalOnly", false, true, "phone-b", "phone-a", Winner::Local,
                                "No server data for App.Data.Save.PlayerData."},
                      // A failed or skipped server read hands over no server copies at all.
                      MergeCase{"NoServerAnswer", false, true, nullptr, "phone-a", Winner::Local,
                                "No server data for App.Data.Save.PlayerData."},
                      MergeCase{"ServerOnly", true, false, "phone-b", nullptr, Winner::Server,
                                "No local data for App.Data.Save.PlayerData"},
                      MergeCase{"LocalRecordWithoutLocalGame", true, true, "phone-b", nullptr,
                                Winner::Server, "No local data for App.Data.Save.PlayerData"},
                      MergeCase{"CleanDevice", false, false, nullptr, nullptr, Winner::New,
                                "No save data for App.Data.Save.PlayerData."},
                      MergeCase{"LocalRecordButNothingElse", false, true, nullptr, nullptr,
                                Winner::New, "No save data for App.Data.Save.PlayerData."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveDataCompare, TheRecordThatLivesOnIsValidated) {
    auto local = std::make_unique<GameData>();
    local->InviteIds()[0] = "invite-1";
    const GameData* localGame = local.get();
    auto picked = app::SaveData::Compare<GameData>(nullptr, std::move(local), nullptr, localGame);
    EXPECT_EQ(picked->InviteIds()[0], "");
}

}  // namespace
