// The avatar editor: it works on its own avatar, keeps both body types'
// choices, cycles hair through styles then colours and a male's face
// through items, beards and moustaches, and writes the record only on save
// (keeping the worn costume).
#include "app/ui/avatar/ScreenAvatarCustomize.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/avatar/AvatarCatalogue.h"
#include "app/avatar/PlayerSpine.h"
#include "app/data/save/CollectionFixture.h"

namespace {

using app::FLOW;
using app::ScreenAvatarCustomize;

// Puts a known look in the player record, opens the editor on it and records each hub background
// event. The tests then press the screen's buttons and compare three things: the editor's own
// avatar, the saved record and the events.
class ScreenAvatarCustomizeTest : public test::CollectionFixture {
protected:
    ScreenAvatarCustomizeTest() {
        // The record is filled before the component is added, because the editor takes its
        // starting look from it. Costume 1 is worn so that the tests can tell whether it survives
        // editing.
        player().setIsFirstPlay(false);
        player().setFlagIsMale(true);
        player().setAvatarShirtStyleID(3);
        player().setAvatarHairStyleID(1);
        player().setAvatarHairColorID(3);
        player().setAvatarFaceAccessoryID(0);
        player().setOutfitID(1);
        // Subscribed before the screen exists, since opening already sends an event: hub[0] is the
        // opening and hub[1] the closing.
        subscription =
            ScreenAvatarCustomize::EnableAvatarHubBG.subscribe([this](bool on, bool changed) {
                hub.push_back({on, changed});
            });
        screen = world.createObject("Editor")->addComponent<ScreenAvatarCustomize>();
        frame();
    }
    app::PlayerSpine& avatar() { return *screen->avatar(); }
    struct Hub {
        bool on, changed;
    };
    std::vector<Hub> hub;
    // Declared after hub, so it is destroyed first and its lambda is not left holding a vector
    // that is already gone.
    eng::Subscription subscription;
    ScreenAvatarCustomize* screen = nullptr;
};

TEST_F(ScreenAvatarCustomizeTest, OpensOnTheSavedLookWithoutTheCostume) {
    ASSERT_EQ(hub.size(), 1u);
    EXPECT_TRUE(hub[0].on);
    EXPECT_EQ(avatar().AvatarShirtID(), 3);
    // -1 means no costume on the edited avatar, while the record still holds 1. The next check
    // shows that this difference does not count as a change, so the back button closes at once
    // without a question.
    EXPECT_EQ(avatar().OutfitID(), -1);
    EXPECT_FALSE(avatar().DataDiffersFromSaveData());
    screen->OnBackButtonClick();
    EXPECT_EQ(flows.back(), FLOW::AVATAR_CUSTOMIZE_CLOSE);
    ASSERT_EQ(hub.size(), 2u);
    EXPECT_FALSE(hub[1].on);
    EXPECT_FALSE(hub[1].changed);
    EXPECT_EQ(player().OutfitID(), 1);
}

// Each body type is moved one shirt on from its start, then both are visited again. The female
// look begins at shirt 15 and trousers 8, and returning to either type must bring back the shirt
// picked there, not its starting one.
TEST_F(ScreenAvatarCustomizeTest, BodyTypeChoicesAreKeptForEachAndBrowsFollow) {
    screen->OnShirtArrowSelect(1);
    const int maleShirt = avatar().AvatarShirtID();
    screen->OnGenderSelect(1);
    EXPECT_EQ(avatar().Gender(), 1);
    EXPECT_EQ(avatar().AvatarShirtID(), 15);
    EXPECT_EQ(avatar().AvatarPantID(), 8);
    screen->OnShirtArrowSelect(1);
    const int femaleShirt = avatar().AvatarShirtID();
    screen->OnGenderSelect(0);
    EXPECT_EQ(avatar().AvatarShirtID(), maleShirt);
    screen->OnGenderSelect(1);
    EXPECT_EQ(avatar().AvatarShirtID(), femaleShirt);
    EXPECT_TRUE(avatar().DataDiffersFromSaveData());
}

TEST_F(ScreenAvatarCustomizeTest, HairRunsThroughEveryStyleThenTheNextColour) {
    const auto pool = app::AvatarCatalogue::Pool(app::AvatarCatalogue::Part::Hair, true,
                                                 app::AvatarCatalogue::Today());
    // Starts at 1 because the style already worn is the first of the pool: with 5 styles, 4
    // presses stay on colour 3 and the fifth wraps to the first style in colour 4.
    for (std::size_t i = 1; i < pool.size(); ++i) {
        screen->OnHairArrowSelect(1);
        EXPECT_EQ(avatar().AvatarHairColorID(), 3);
    }
    screen->OnHairArrowSelect(1);
    EXPECT_EQ(avatar().AvatarHairStyleID(), pool.front());
    EXPECT_EQ(avatar().AvatarHairColorID(), 4);
    // Stepping back across the wrap undoes both parts, giving the last style and colour 3 again.
    screen->OnHairArrowSelect(0);
    EXPECT_EQ(avatar().AvatarHairStyleID(), pool.back());
    EXPECT_EQ(avatar().AvatarHairColorID(), 3);
}

TEST_F(ScreenAvatarCustomizeTest, AMalesFaceArrowsRunItemsBeardsMoustachesAndNone) {
    std::vector<int> seen;
    // 7 items, 7 beards, 3 moustaches and the bare face make 18 presses for a full round.
    for (int i = 0; i < 18; ++i) {
        screen->OnFaceArrowSelect(1);
        const int parts = (avatar().AvatarFaceAccessoryID() != 0) +
                          (avatar().AvatarSecondaryHairStyleID() != 0) +
                          (avatar().AvatarFacialHairStyleID() != 0);
        EXPECT_LE(parts, 1);
        // One number tells the kinds apart because at most one part is set: item 3 gives 300,
        // beard 3 gives 30 and moustache 3 gives 3.
        seen.push_back(avatar().AvatarFaceAccessoryID() * 100 +
                       avatar().AvatarSecondaryHairStyleID() * 10 +
                       avatar().AvatarFacialHairStyleID());
    }
    // items 3..9, beards 1..7, moustaches 1..3, then none again
    const std::vector<int> expected = {300, 400, 500, 600, 700, 800, 900, 10, 20,
                                       30,  40,  50,  60,  70,  1,   2,   3,  0};
    EXPECT_EQ(seen, expected);
    // From the bare face, the back arrow enters the list at its end, on the last moustache.
    screen->OnFaceArrowSelect(0);
    EXPECT_EQ(avatar().AvatarFacialHairStyleID(), 3);
}

// Saving a change keeps the costume worn when the editor opened.
TEST_F(ScreenAvatarCustomizeTest, SavingWritesTheLookAndKeepsTheCostume) {
    screen->OnShoeArrowSelect(1);
    const int shoes = avatar().AvatarShoesID();
    // With a change pending, the back button opens the question instead of closing, so nothing is
    // written until the save button is pressed.
    screen->OnBackButtonClick();
    ASSERT_TRUE(screen->flagConfirmOpen());
    screen->OnGenderSelect(1);  // waits while the question is open
    EXPECT_EQ(avatar().Gender(), 0);
    screen->OnConfirmWindowSave();
    EXPECT_EQ(player().AvatarShoeStyleID(), shoes);
    EXPECT_EQ(player().OutfitID(), 1);
    ASSERT_EQ(hub.size(), 2u);
    EXPECT_TRUE(hub[1].changed);
    EXPECT_EQ(flows.back(), FLOW::AVATAR_CUSTOMIZE_CLOSE);
}

TEST_F(ScreenAvatarCustomizeTest, LeavingWithoutSavingChangesNothing) {
    screen->OnPantsArrowSelect(1);
    screen->OnBackButtonClick();
    // Closing the question returns to the editor with the change still pending, which is why the
    // second back press leads to the question again before leaving through it.
    screen->CloseConfirmWindow();
    EXPECT_FALSE(screen->flagConfirmOpen());
    screen->OnBackButtonClick();
    screen->OnConfirmWindowBack();
    EXPECT_EQ(player().AvatarPantStyleID(), 1);
    ASSERT_EQ(hub.size(), 2u);
    EXPECT_FALSE(hub[1].changed);
}

}  // namespace
