#include "app/data/DataText.h"

#include <gtest/gtest.h>

#include "app/data/RemoteSettingsData.h"

namespace {

TEST(DataTextTest, WholeNumbersAcceptSignsAndBlanksOnly) {
    EXPECT_EQ(app::ParseWholeNumber(" 42 "), 42);
    EXPECT_EQ(app::ParseWholeNumber("-7"), -7);
    EXPECT_EQ(app::ParseWholeNumber("+3"), 3);
    for (const char* bad : {"", " ", "4x", "1.5", "99999999999", "x"})
        EXPECT_EQ(app::ParseWholeNumber(bad), std::nullopt) << bad;
}

TEST(DataTextTest, SplitsKeepEmptyPiecesAndBracketsDropThem) {
    EXPECT_EQ(app::SplitKeepEmpty("a--b", '-'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(app::SplitKeepEmpty("", ':'), (std::vector<std::string>{""}));
    EXPECT_EQ(app::BracketGroups("[A:x]][B]tail"), (std::vector<std::string>{"A:x", "B", "tail"}));
    EXPECT_TRUE(app::BracketGroups("[][]").empty());
}

TEST(DataTextTest, RemoteSettingsHaveDefaultsWithoutADatabase) {
    EXPECT_FLOAT_EQ(app::CurrentRemoteSettings().RecipePriceFactor(), 1.0f);
}

}  // namespace
