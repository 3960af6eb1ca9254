/*
 * Checks how the static ScreenManager opens, raises, swaps and closes screens, which it tells
 * apart by template id. Two views are compared throughout: listedIds() is the manager's own list,
 * and drawOrder() is the children of the interface root. The list changes at once, while a closed
 * screen's object stays until the end of the frame, so tests call frame() before they look at the
 * children after a close.
 */
#include "pw/screens/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "pw/screens/ScreenFixture.h"

namespace {

using app::GameStateEnum;
using pw::Screens::ScreenManager;
using screens_test::OutroScreen;
using screens_test::ScreenFixture;
using Ids = std::vector<std::string>;

class ScreenManagerTest : public ScreenFixture {};

TEST_F(ScreenManagerTest, OpeningAnOpenIdRaisesItWithoutASecondCopy) {
    open(screenTemplate("A"), GameStateEnum::Init);
    open(screenTemplate("B"));
    pw::Screen* first = listed("A");

    // This is a newly built template that shares only its id with the first one, so the match
    // cannot depend on the template object.
    open(screenTemplate("A"), GameStateEnum::Gameplay);

    EXPECT_EQ(listed("A"), first);
    EXPECT_EQ(first->FromGameState(), GameStateEnum::Gameplay);
    EXPECT_EQ(listedIds(), (Ids{"A", "B"}));  // list order kept
    EXPECT_EQ(drawOrder(), (Ids{"B", "A"}));  // drawn on top
}

TEST_F(ScreenManagerTest, NewScreenIsInstantiatedUnderTheParentWithItsState) {
    open(screenTemplate("A"), GameStateEnum::Results);
    pw::Screen* a = listed("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().parent(), ui);
    EXPECT_NE(a->gameObject().findChild("Panel"), nullptr);
    EXPECT_EQ(a->FromGameState(), GameStateEnum::Results);
    EXPECT_TRUE(ScreenManager::IsScreenOpen(screenTemplate("A")));
}

// One row of the table below. The screens in before are opened with the state Init and the change
// passes Hub, so targetState shows whether "T" was kept or newly created.
struct ChangeCase {
    const char* name;
    Ids before;
    Ids afterList;
    Ids afterDrawn;             // after the frame's destruction
    GameStateEnum targetState;  // FromGameState of "T" afterwards
};

class ScreenManagerChangeTest : public ScreenFixture,
                                public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ScreenManagerChangeTest, ChangeScreenTo) {
    const ChangeCase& c = GetParam();
    for (const std::string& id : c.before)
        open(screenTemplate(id), GameStateEnum::Init);
    ScreenManager::ChangeScreenTo(screenTemplate("T"), &ui->transform(),
                                  app::ScreenStateOf(GameStateEnum::Hub));
    // Checked before the frame ends, because the closed screens leave the list immediately while
    // their objects are still under the root.
    EXPECT_EQ(listedIds(), c.afterList);
    frame();
    EXPECT_EQ(drawOrder(), c.afterDrawn);
    ASSERT_NE(listed("T"), nullptr);
    EXPECT_EQ(listed("T")->FromGameState(), c.targetState);
}

// The last argument names each case after its row. GoogleTest accepts only letters, digits and
// underscores there and requires the names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenManagerChangeTest,
    ::testing::Values(
        // Kept as it was: neither raised nor given the new state.
        ChangeCase{"TargetOpen", {"A", "T", "B"}, {"T"}, {"T"}, GameStateEnum::Init},
        ChangeCase{"TargetOpenAlone", {"T"}, {"T"}, {"T"}, GameStateEnum::Init},
        ChangeCase{"TargetClosed", {"A", "B"}, {"T"}, {"T"}, GameStateEnum::Hub},
        ChangeCase{"NothingOpen", {}, {"T"}, {"T"}, GameStateEnum::Hub}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenManagerTest, KeptScreenKeepsItsDrawingPlace) {
    open(screenTemplate("T"));
    // This sibling is drawn after "T" and is not a screen. Raising "T" would swap the two, and
    // clearing the whole parent instead of the listed screens would destroy it.
    eng::GameObject* other = world.createUIObject("NotAScreen", ui);
    ScreenManager::ChangeScreenTo(screenTemplate("T"), &ui->transform(),
                                  app::ScreenStateOf(GameStateEnum::Hub));
    EXPECT_EQ(drawOrder(), (Ids{"T", "NotAScreen"}));
    EXPECT_TRUE(other->alive());
}

TEST_F(ScreenManagerTest, CloseScreenClosesOnlyTheMatchingId) {
    open(screenTemplate("A"));
    open(screenTemplate("B"));
    // An id that is not open is ignored and the list stays as it was.
    ScreenManager::CloseScreen("Z");
    EXPECT_EQ(listedIds(), (Ids{"A", "B"}));
    ScreenManager::CloseScreen(screenTemplate("A"));
    EXPECT_EQ(listedIds(), (Ids{"B"}));
    frame();
    EXPECT_EQ(drawOrder(), (Ids{"B"}));
}

TEST_F(ScreenManagerTest, CloseAllClosesNewestFirst) {
    // OutroScreen logs its Close() call and leaves its object alive, so the click log gives the
    // exact order in which the manager closed the screens.
    open(screenTemplate("A", "OutroScreen"));
    open(screenTemplate("B", "OutroScreen"));
    open(screenTemplate("C", "OutroScreen"));
    ScreenManager::CloseAllScreens();
    EXPECT_TRUE(listedIds().empty());
    EXPECT_EQ(screens_test::clickLog(), (Ids{"close C", "close B", "close A"}));
}

TEST_F(ScreenManagerTest, ScreenPlayingItsOutAnimationIsNoLongerOpen) {
    open(screenTemplate("A", "OutroScreen"));
    // The pointer has to be taken before the close, because the list no longer leads to the screen
    // afterwards. The cast holds because the template asks for an OutroScreen.
    auto* leaving = static_cast<OutroScreen*>(listed("A"));
    ScreenManager::CloseScreen("A");
    EXPECT_TRUE(leaving->closing);
    EXPECT_FALSE(ScreenManager::IsScreenOpen("A"));

    open(screenTemplate("A", "OutroScreen"));  // while it animates: a second object
    frame();
    EXPECT_EQ(drawOrder(), (Ids{"A", "A"}));
    EXPECT_NE(listed("A"), leaving);

    // Ending the animation runs the base Close(), which destroys the old object at the end of the
    // frame. The newer screen has the same id and must stay listed, so removal cannot go by id
    // alone.
    leaving->finishOutro();
    frame();
    EXPECT_EQ(drawOrder(), (Ids{"A"}));
    EXPECT_EQ(listedIds(), (Ids{"A"}));
}

TEST_F(ScreenManagerTest, MissingTemplateIsNeverInstantiated) {
    open(screenTemplate("A"));
    eng::LogCapture log;
    ScreenManager::OpenScreen(nullptr, &ui->transform(), app::ScreenStateOf(GameStateEnum::Hub));
    ScreenManager::ChangeScreenTo(nullptr, &ui->transform(),
                                  app::ScreenStateOf(GameStateEnum::Hub));
    // The empty pointer is written with its type to select the overload that takes a template and
    // not the one that takes an id.
    ScreenManager::CloseScreen(pw::ScreenTemplatePtr{});
    EXPECT_FALSE(ScreenManager::IsScreenOpen(pw::ScreenTemplatePtr{}));
    EXPECT_EQ(listedIds(), (Ids{"A"}));  // ChangeScreenTo closed nothing either
    EXPECT_EQ(drawOrder(), (Ids{"A"}));
    // Each message appears once and names the function that was called, so ChangeScreenTo reports
    // the missing template itself and does not go on to OpenScreen.
    EXPECT_EQ(log.count("[ScreenManager](ChangeScreenTo) No screen template: nothing is opened"),
              1);
    EXPECT_EQ(log.count("[ScreenManager](OpenScreen) No screen template: nothing is opened"), 1);
}

TEST_F(ScreenManagerTest, ScreenDestroyedBehindTheListsBackDropsOut) {
    open(screenTemplate("A"));
    // The object is destroyed through the world, so the manager is never told by a close call and
    // still has to stop reporting the screen as open.
    world.destroy(&listed("A")->gameObject());
    frame();
    EXPECT_FALSE(ScreenManager::IsScreenOpen("A"));
    open(screenTemplate("A"));
    // A single entry shows that the destroyed screen left nothing behind under the id.
    EXPECT_EQ(listedIds(), (Ids{"A"}));
}

}  // namespace
