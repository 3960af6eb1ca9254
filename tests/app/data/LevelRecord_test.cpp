// The level record of an online match.
#include "app/data/LevelRecord.h"

#include <gtest/gtest.h>

#include "engine/json/record.h"

namespace {

// The exact string comparison fixes the key names and their order; reading the text back must then
// give an equal record, seed included.
TEST(NetworkLevelDataTest, TravelsUnderItsThreeKeys) {
    app::LevelRecord record(3, 1, 987654);
    EXPECT_EQ(eng::toJson(record), R"({"worldID":3,"levelID":1,"generationSeed":987654})");
    auto back = eng::fromJson<app::LevelRecord>(eng::toJson(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back.value, record);
}

}  // namespace
