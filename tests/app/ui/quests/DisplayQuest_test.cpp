// The quest card: the bar caps at the threshold, a claimed card reads
// "claimed", and the target word comes from the quest's tile or kingdom.
#include "app/ui/quests/DisplayQuest.h"

#include <gtest/gtest.h>

#include "app/common/I18n.h"
#include "app/data/QuestData.h"
#include "app/data/save/QuestSaveData.h"
#include "app/ui/ShopFixture.h"
#include "app/ui/quests/ScreenQuestLog.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

// Each test that needs a card takes the first one of a real quest log, changes the quest or its
// progress and fills the card again with InitWithQuestData. Changes made after that call would not
// be on the card yet.
class DisplayQuestTest : public test::ShopFixture {
protected:
    DisplayQuestTest() {
        load();
        // Quests are handed out before the log opens, so its first card has one to show and
        // QuestIDs()[0] exists.
        player().InitializeQuests();
        auto* log = openScreen<app::ScreenQuestLog>("QuestLog");
        // Stays null when the log does not open; the tests assert on it before use.
        card = log ? log->questDisplays[0] : nullptr;
    }
    app::QuestData& quest() {
        // The table hands out const data. The cast lets a test change the threshold or collection
        // in the table's own record, not in a copy.
        return const_cast<app::QuestData&>(*app::Database::Quests().get(player().QuestIDs()[0]));
    }
    app::QuestSaveData& progress() { return *quest().SaveData(); }

    app::DisplayQuest* card = nullptr;
};

TEST_F(DisplayQuestTest, TheMatchEndCardCapsTheBarAtTheThreshold) {
    ASSERT_TRUE(card && card->progressFill && card->progressText);
    quest().completionThreshold = 20;
    // 25 of 20 would fill the bar to 1.25 and read 25 of 20; both must stop at the threshold.
    progress().setProgressTracker(25);
    card->InitWithQuestData(&quest(), true);
    EXPECT_FLOAT_EQ(card->progressFill->fillAmount(), 1.0f);
    EXPECT_EQ(card->progressText->text(), app::I18n::GetStringFormat("questlog_progress", 20, 20));
    EXPECT_TRUE(card->progressFill->gameObject().activeSelf());
    // The quest is complete, yet the match-end card, asked for with `true`, offers no claim.
    EXPECT_FALSE(card->claimButton->gameObject().activeSelf());
}

TEST_F(DisplayQuestTest, AClaimedCardReadsClaimedWithNoBarAndNoLiveClaim) {
    ASSERT_TRUE(card && card->descriptionText && card->claimButton);
    // Complete as well as claimed, so it is the claimed flag that turns the button off.
    progress().setProgressTracker(quest().CompletionThreshold());
    progress().setClaimed(true);
    card->InitWithQuestData(&quest(), false);
    EXPECT_EQ(card->descriptionText->text(), app::I18n::GetString("questlog_claimed"));
    EXPECT_FALSE(card->claimButton->interactable());
    EXPECT_FALSE(card->progressFill->gameObject().activeSelf());
    ASSERT_TRUE(card->progressBar);
    EXPECT_FALSE(card->progressBar->activeSelf());
    EXPECT_TRUE(card->claimedMark->activeSelf());
}

TEST_F(DisplayQuestTest, TheTargetWordComesFromTheTileOrTheKingdom) {
    struct Case {
        const char* collection;
        const char* word;
    };
    // A tile name loses its "Tile" and goes to lower case, a number becomes the name key of that
    // kingdom, and an empty collection gives an empty word.
    for (const Case& c : {Case{"TileDairy", "dairy"}, Case{"TileCandy", "candy"},
                          Case{"3", "kingdom_3_name"}, Case{"", ""}}) {
        quest().SetQuestCollection(c.collection);
        EXPECT_EQ(app::DisplayQuest::GetQuestText(quest()), c.word) << c.collection;
    }
}

}  // namespace
