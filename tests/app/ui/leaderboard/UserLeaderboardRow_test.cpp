// The player's overlay row after a match: it counts from the star total
// before the match, one star per pulse after a first wait, slides to its
// end and says so once; a match that earned no star keeps the old total on
// show (it used to show one more than the player has). The poof destroys it.
#include "app/ui/leaderboard/UserLeaderboardRow.h"

#include <gtest/gtest.h>

#include "app/data/save/KingdomSaveData.h"
#include "app/ui/ShopFixture.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/label.h"

namespace {

using app::UserLeaderboardRow;

class UserLeaderboardRowTest : public test::ShopFixture {
protected:
    UserLeaderboardRowTest() { load(); }
    ~UserLeaderboardRowTest() override { UserLeaderboardRow::PreviousStarsValue = 0; }

    UserLeaderboardRow* make(int previous, int now) {
        UserLeaderboardRow::PreviousStarsValue = previous;
        player().GetKingdom()->setStars(now);
        eng::GameObject* parent = world.createObject("List", nullptr, true);
        eng::GameObject* object = world.createObject("Overlay", parent, true);
        auto* row = object->addComponent<UserLeaderboardRow>();
        row->starsText = world.createObject("Stars", object)->addComponent<eng::Label>();
        row->CountUpFinished.add([this] { ++finished; });
        frame();  // its first frame
        row->BeginTweenIn(800, 100);
        return row;
    }
    std::string shown(UserLeaderboardRow* row) const { return row->starsText->text(); }
    float top(UserLeaderboardRow* row) const { return -row->rectTransform()->anchoredPosition().y; }
    void run(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            frame();
    }

    int finished = 0;
};

TEST_F(UserLeaderboardRowTest, CountsOneStarPerPulseThenSlides) {
    UserLeaderboardRow* row = make(4, 7);
    EXPECT_EQ(shown(row), "4");
    run(UserLeaderboardRow::kStartDelay - 0.05);
    EXPECT_EQ(shown(row), "4");
    run(0.1);
    EXPECT_EQ(shown(row), "5");
    run(UserLeaderboardRow::kStarPulse);
    EXPECT_EQ(shown(row), "6");
    run(UserLeaderboardRow::kStarPulse);
    EXPECT_EQ(shown(row), "7");
    EXPECT_EQ(row->phase(), UserLeaderboardRow::Phase::Counting);
    EXPECT_FLOAT_EQ(top(row), 800);
    run(UserLeaderboardRow::kStarPulse);
    EXPECT_EQ(row->phase(), UserLeaderboardRow::Phase::Moving);
    run(UserLeaderboardRow::kMoveTime + 0.1);
    EXPECT_EQ(shown(row), "7");
    EXPECT_FLOAT_EQ(top(row), 100);
    EXPECT_EQ(finished, 1);
    run(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(UserLeaderboardRowTest, NoStarEarnedKeepsTheOldTotal) {
    UserLeaderboardRow* row = make(9, 9);
    run(UserLeaderboardRow::kStartDelay + UserLeaderboardRow::kMoveTime + 0.2);
    EXPECT_EQ(shown(row), "9");
    EXPECT_EQ(finished, 1);
}

TEST_F(UserLeaderboardRowTest, ThePoofDestroysTheRow) {
    UserLeaderboardRow* row = make(1, 2);
    run(3);
    ASSERT_EQ(finished, 1);
    eng::Ref<UserLeaderboardRow> alive(row);
    row->PlayAnimationOut();
    run(UserLeaderboardRow::kPoofTime + 0.1);
    EXPECT_EQ(alive.get(), nullptr);
}

}  // namespace
