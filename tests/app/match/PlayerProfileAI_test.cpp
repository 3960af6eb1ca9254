// The computer's profile: its draws at set-up and its emote answers.
#include "app/match/PlayerProfileAI.h"

#include <gtest/gtest.h>

#include <set>

#include "app/match/Score.h"
#include "pw/random/Random.h"

namespace {

using app::FoodmojiType;
using app::PlayerProfileAI;

// The profile is static state, so it is reset before and after each test. The fixed seed makes the
// draws repeat from run to run.
class PlayerProfileAITest : public ::testing::Test {
protected:
    PlayerProfileAITest() {
        pw::Random::resetForTests(11);
        PlayerProfileAI::resetForTests();
    }
    ~PlayerProfileAITest() override { PlayerProfileAI::resetForTests(); }
};

// Skill is held between 0 and 1: 1.5 is stored as 1 and -2 as 0.
TEST_F(PlayerProfileAITest, StartsAtHalfSkillAndClampsIt) {
    EXPECT_EQ(PlayerProfileAI::BaseSkill(), 0.5f);
    EXPECT_EQ(PlayerProfileAI::AnnoyanceLevel(), 0.0f);
    PlayerProfileAI::setBaseSkill(1.5f);
    EXPECT_EQ(PlayerProfileAI::BaseSkill(), 1.0f);
    PlayerProfileAI::setBaseSkill(-2.0f);
    EXPECT_EQ(PlayerProfileAI::BaseSkill(), 0.0f);
}

TEST_F(PlayerProfileAITest, SetUpDrawsTheProfileAndKeepsThePreviousPause) {
    // Set-up redraws the profile but must leave this value alone, which is checked after all 200
    // rounds.
    PlayerProfileAI::setPreviousWaitTime(0.9f);
    std::set<int> sets;
    for (int i = 0; i < 200; ++i) {
        PlayerProfileAI::SetupAIProfile(3);
        // Without remote settings every kingdom's minimum skill is 1.
        EXPECT_EQ(PlayerProfileAI::BaseSkill(), 1.0f);
        EXPECT_GE(PlayerProfileAI::FoodMojiID(), 0);
        EXPECT_LE(PlayerProfileAI::FoodMojiID(), 10);
        sets.insert(PlayerProfileAI::FoodMojiID());
        EXPECT_GE(PlayerProfileAI::AnnoyanceLevel(), 0.0f);
        EXPECT_LT(PlayerProfileAI::AnnoyanceLevel(), 1.0f);
        // Set-up also passes the drawn level on to the score's own static copy, so the two must
        // agree after every draw.
        EXPECT_EQ(app::Score::AnnoyanceLevel, PlayerProfileAI::AnnoyanceLevel());
    }
    // All ids from 0 to 10 must turn up, which shows that both ends of the range can be drawn.
    EXPECT_EQ(sets.size(), 11u);
    EXPECT_EQ(PlayerProfileAI::PreviousWaitTime(), 0.9f);
}

// Each mood is answered with itself or one neighbour. High annoyance adds a further answer: Sad at
// 0.9 can also bring Silly, which it cannot at 0.5 or below.
TEST_F(PlayerProfileAITest, EmoteAnswersStayWithinTheirMoods) {
    struct Case {
        FoodmojiType sent;
        float annoyance;
        std::set<FoodmojiType> allowed;
    };
    const Case cases[] = {
        {FoodmojiType::Silly, 0.0f, {FoodmojiType::Silly, FoodmojiType::Angry}},
        {FoodmojiType::Sad, 0.0f, {FoodmojiType::Sad, FoodmojiType::Anxious}},
        {FoodmojiType::Angry, 0.3f, {FoodmojiType::Angry, FoodmojiType::Anxious}},
        {FoodmojiType::Anxious, 0.3f, {FoodmojiType::Anxious, FoodmojiType::Sad}},
        // Exactly 0.5 never takes the annoyed branch.
        {FoodmojiType::Sad, 0.5f, {FoodmojiType::Sad, FoodmojiType::Anxious}},
        {FoodmojiType::Sad, 0.9f, {FoodmojiType::Silly, FoodmojiType::Sad, FoodmojiType::Anxious}},
    };
    for (const Case& c : cases) {
        PlayerProfileAI::setAnnoyanceLevel(c.annoyance);
        std::set<FoodmojiType> seen;
        for (int i = 0; i < 300; ++i)
            seen.insert(PlayerProfileAI::SendOutFoodmojiResponse(c.sent));
        // Compares whole sets, so an answer outside the mood fails and so does an allowed one that
        // never came up in 300 tries.
        EXPECT_EQ(seen, c.allowed) << static_cast<int>(c.sent) << " at " << c.annoyance;
    }
}

TEST_F(PlayerProfileAITest, AnUnknownMoodIsSentUnchangedWithoutADraw) {
    PlayerProfileAI::setFoodMojiID(7);
    std::vector<app::FoodmojiNetworkData> sent;
    auto id = PlayerProfileAI::OnFoodmoji.subscribe(
        [&](const app::FoodmojiNetworkData& data) { sent.push_back(data); });
    pw::Random::resetForTests(5);
    // Notes the first number after seed 5, then seeds again. If the answer used up a draw, the
    // number read after it would be the second of the sequence and the comparison would fail.
    const double next = pw::Random::randomDouble(pw::Random::kDefaultSession);
    pw::Random::resetForTests(5);
    EXPECT_EQ(PlayerProfileAI::SendOutFoodmojiResponse(static_cast<FoodmojiType>(9)),
              static_cast<FoodmojiType>(9));
    EXPECT_EQ(pw::Random::randomDouble(pw::Random::kDefaultSession), next);
    // Ends the subscription, whose handler holds a reference to the local list.
    id.reset();
    ASSERT_EQ(sent.size(), 1u);
    // The event carries the set id chosen above together with the mood as it was sent, even though
    // 9 is not one of the known moods.
    EXPECT_EQ(sent[0].id, 7);
    EXPECT_EQ(sent[0].type, static_cast<FoodmojiType>(9));
}

}  // namespace
