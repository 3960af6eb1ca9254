// The campaign tutorials' steps: their record and triggers, and the faults a
// plain reading would have: a lifted button heard twice, a first-city
// trigger under a running match, locks a cascade owns.
#include "app/singleplayer/TutorialStep.h"

#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TutorialFixture.h"

namespace {

using app::FLOW;
using app::ListenForEvent;
using app::TutorialStep;

class TutorialStepTest : public test::TutorialFixture {};

// An empty record must give usable defaults, enums are stored as plain numbers, and an unknown
// number is logged and replaced.
TEST_F(TutorialStepTest, ARecordKeepsItsDefaultsAndReadsTheStoredNumbers) {
    const TutorialStep plain = TutorialStep::FromJson(nlohmann::json::object(), "plain");
    EXPECT_EQ(plain.listenForEvent, ListenForEvent::None);
    EXPECT_EQ(plain.nextAction, app::NextActions::Tap);
    EXPECT_EQ(plain.textPos, (eng::Vec2{0, 375}));
    EXPECT_EQ(plain.avatarPos, (eng::Vec2{-693, -1118}));
    EXPECT_EQ(plain.avatarAnim, "tq_tutorial_bottomleft_1");
    // The tap catcher is on by default, which suits the default Tap action. Steps that must not
    // offer it pass an empty objsToEnable.
    EXPECT_EQ(plain.objsToEnable, std::vector<std::string>{"AnyTap"});
    EXPECT_FLOAT_EQ(plain.ArrowRotation, -145);
    EXPECT_FLOAT_EQ(plain.ArrowDistance, 0.75f);
    // Stored tutorials hold these numbers, so reordering an enum would change their meaning: 12
    // must stay JellyBlock and 3 must stay UnlockReward. The JSON library makes an object of the
    // outer list because each entry is a pair starting with a string, while {{1, 2}} becomes an
    // array holding the tile [1, 2].
    const TutorialStep full = TutorialStep::FromJson({{"listenForEvent", 12},
                                                      {"nextAction", 1},
                                                      {"onBegin", 1},
                                                      {"onFinish", 3},
                                                      {"movableTiles", {{1, 2}}},
                                                      {"ArrowAnchorTileIndex", {3, 4}}},
                                                     "full");
    EXPECT_EQ(full.listenForEvent, ListenForEvent::JellyBlock);
    EXPECT_EQ(full.nextAction, app::NextActions::ObjectiveUpdate);
    EXPECT_EQ(full.onBegin, app::OnBegin::SetCustomerRequest);
    EXPECT_EQ(full.onFinish, app::OnFinish::UnlockReward);
    ASSERT_EQ(full.movableTiles.size(), 1u);
    EXPECT_EQ(full.movableTiles[0].y, 2);
    EXPECT_EQ(full.ArrowAnchorTileIndex.x, 3);
    // The capture has to exist before the faulty record is read, or its message would be missed.
    eng::LogCapture log;
    const TutorialStep bad = TutorialStep::FromJson({{"listenForEvent", 99}}, "bad");
    EXPECT_EQ(bad.listenForEvent, ListenForEvent::None);
    EXPECT_TRUE(log.containsPart("listenForEvent 99 is not a known value"));
}

// Triggers() decides from the situation passed in alone, so the table needs no match, level or
// open screen.
TEST_F(TutorialStepTest, TriggersMatchTheirFlowAndSituation) {
    using S = app::TutorialSituation;
    // The base situation is a campaign match at the given flow, city and zone. Everything else
    // keeps its default, and the variants below change one field at a time.
    const auto at = [](FLOW flow, int city, int zone) {
        S s;
        s.flow = flow;
        s.campaignMatch = true;
        s.city = city;
        s.zone = zone;
        return s;
    };
    S lost = at(FLOW::END_GAME_RETURN, 0, 1);
    lost.campaignEnd = true;
    // Copied from lost, so the two differ only in the result. In the same way lostAgain differs
    // only in the first loss lesson being completed, which is what separates RepeatLoss from Loss.
    S won = lost;
    won.won = true;
    S lostAgain = lost;
    lostAgain.loss1Completed = true;
    S notCampaign = at(FLOW::TURN_INTERMISSION_CLOSE, 0, 1);
    notCampaign.campaignMatch = false;
    S jelly = at(FLOW::TURN_INTERMISSION_CLOSE, 4, 2);
    jelly.levelHasJelly = true;
    // Most triggers are paired with a near miss that must not start them. The Level in a trigger's
    // name is compared with the zone: City10Level1 starts at city 10, zone 1, and city 1, zone 10
    // catches swapped arguments. JellyBlock has the same city and zone in both rows, so only
    // levelHasJelly decides.
    const struct Case {
        ListenForEvent trigger;
        S situation;
        bool starts;
    } cases[] = {
        {ListenForEvent::LunchBreakStart, at(FLOW::SINGLE_PLAYER_OPEN, 2, 3), true},
        {ListenForEvent::LunchBreakStart, at(FLOW::SINGLE_PLAYER_CLOSE, 0, 1), false},
        {ListenForEvent::Win, won, true},
        {ListenForEvent::Win, lost, false},
        {ListenForEvent::Loss, lost, true},
        {ListenForEvent::Loss, won, false},
        {ListenForEvent::RepeatLoss, lost, false},
        {ListenForEvent::RepeatLoss, lostAgain, true},
        {ListenForEvent::Offline, at(FLOW::TURN_INTERMISSION_CLOSE, 0, 1), false},
        {ListenForEvent::City0Level1, at(FLOW::TURN_INTERMISSION_CLOSE, 0, 1), true},
        {ListenForEvent::City0Level1, at(FLOW::TURN_INTERMISSION_CLOSE, 0, 2), false},
        {ListenForEvent::City0Level1, notCampaign, false},
        {ListenForEvent::City0Level8, at(FLOW::TURN_INTERMISSION_CLOSE, 0, 8), true},
        {ListenForEvent::City3Level1, at(FLOW::TURN_INTERMISSION_CLOSE, 3, 1), true},
        {ListenForEvent::City3Level1, at(FLOW::TURN_INTERMISSION_OPEN, 3, 1), false},
        {ListenForEvent::City5Level1, at(FLOW::TURN_INTERMISSION_CLOSE, 5, 1), true},
        {ListenForEvent::City8Level1, at(FLOW::TURN_INTERMISSION_CLOSE, 8, 1), true},
        {ListenForEvent::City10Level1, at(FLOW::TURN_INTERMISSION_CLOSE, 10, 1), true},
        {ListenForEvent::City10Level1, at(FLOW::TURN_INTERMISSION_CLOSE, 1, 10), false},
        {ListenForEvent::JellyBlock, jelly, true},
        {ListenForEvent::JellyBlock, at(FLOW::TURN_INTERMISSION_CLOSE, 4, 2), false},
    };
    // The message prints both enum numbers, since a failed row could not be told from the others
    // by its line.
    for (const Case& c : cases)
        EXPECT_EQ(TutorialStep::Triggers(c.trigger, c.situation), c.starts)
            << static_cast<int>(c.trigger) << " at flow " << static_cast<int>(c.situation.flow);
}

// A lifted button moves the step on once, is lowered again at the step's end
// and is no longer heard after it.
TEST_F(TutorialStepTest, ALiftedButtonMovesOnOnceAndIsLetGoAtTheEnd) {
    // The step finds this object by the name given in hilightedObjects. It carries a canvas, whose
    // order is raised, and a button, whose click is heard.
    eng::GameObject* lifted = world->createUIObject("Lifted");
    auto* canvas = lifted->addComponent<eng::Canvas>();
    // An order of its own, different from the lifted one, so the check for 4 later proves that the
    // old value was put back and not some default.
    canvas->setSortOrder(4);
    auto* button = lifted->addComponent<eng::Button>();
    // Three steps are needed to see a click heard twice: it would run past sp_tut_intro_s2 and
    // show sp_tut_intro_s3. The first step enables no tap catcher, so the lifted button is its way
    // on.
    only("Welcome", R"([{"listenForEvent":1,"text":"sp_tut_intro_s1","objsToEnable":[],
                        "hilightedObjects":["Lifted"]},
                       {"text":"sp_tut_intro_s2"},{"text":"sp_tut_intro_s3"}])");
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    EXPECT_EQ(canvas->sortOrder(), TutorialStep::kLiftedOrder);
    button->onClick.raise();
    frame();
    EXPECT_EQ(bubble(), text("sp_tut_intro_s2"));
    EXPECT_EQ(canvas->sortOrder(), 4);
    // The second step also ends on a tap, so a listener left behind by the first would move the
    // bubble to the third text.
    button->onClick.raise();
    frame();
    EXPECT_EQ(bubble(), text("sp_tut_intro_s2"));
}

// Covers three rules of such a step: a tap does not end it, an update of an objective the player
// does not have does, and its end releases only the locks the step set itself.
TEST_F(TutorialStepTest, AnObjectiveStepEndsOnAnyObjectiveChangeAndLocksOnlyWhatItLocked) {
    match();
    // Set before the step begins, so the step meets a tile that is already locked and must not
    // count it among its own.
    board->GetVirtualCellAt(2, 2)->virtualTile->ForceLocked = true;  // a cascade's lock
    // Of the nine tiles, (0,0) and (1,0) stay movable. The step locks six others, and (2,2) is
    // locked already.
    only("Welcome", R"([{"listenForEvent":1,"text":"sp_tut_intro_s3","nextAction":1,
                        "objsToEnable":[],"movableTiles":[[0,0],[1,0]]},
                       {"text":"sp_tut_intro_s4"}])");
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    EXPECT_FALSE(locked(0, 0));
    EXPECT_FALSE(locked(1, 0));
    EXPECT_TRUE(locked(2, 0));
    EXPECT_TRUE(locked(1, 1));
    tap();  // no tap ends it
    frame();
    EXPECT_EQ(bubble(), text("sp_tut_intro_s3"));
    // The player's objective is ServeMeals, so this update matches nothing the player has and
    // carries 0, yet it ends the step.
    local->Score().OnObjectiveUpdate.raise(app::SinglePlayerObjectiveType::BreakIceBlocks, 0);
    frame();
    EXPECT_EQ(bubble(), text("sp_tut_intro_s4"));
    EXPECT_FALSE(locked(2, 0));
    EXPECT_FALSE(locked(1, 1));
    EXPECT_TRUE(locked(2, 2));
}

// The map's opening under a running match must not swap the level being played.
TEST_F(TutorialStepTest, TheFirstCityTriggerNeverReplacesARunningLevel) {
    match();
    auto* levels = world->createObject("Levels")->addComponent<app::LevelManager>();
    world->setService(levels);
    // A level has to be current before the trigger fires, or there would be nothing to replace.
    ASSERT_NE(levels->LoadLevelData(0), nullptr);
    // Kept as a pointer and compared by identity at the end, so a switch to another level's data
    // shows.
    const app::Grid::LevelData* playing = levels->CurrentLevelData();
    only("Welcome", R"([{"listenForEvent":1,"text":"sp_tut_intro_s1"}])");
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    // Shows that the tutorial did start. Without this, an unchanged level would prove nothing.
    EXPECT_NE(app::SinglePlayerTutorialScreen::Instance(), nullptr);
    EXPECT_EQ(levels->CurrentLevelData(), playing);
}

TEST_F(TutorialStepTest, BothPointerAnchorsAreRefusedWithTheirError) {
    // Opened before only(), so the error is caught whether it comes from reading the step or from
    // beginning it.
    eng::LogCapture log;
    // The two anchors exclude each other: the step names an object and also gives tile (1,1).
    only("Welcome", R"([{"listenForEvent":1,"text":"sp_tut_intro_s1",
                        "ArrowAnchorName":"Lifted","ArrowAnchorTileIndex":[1,1]}])");
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    EXPECT_TRUE(log.contains(
        "Using ArrowAnchorName AND ArrowAnchorTileIndex at the same time is not supported. "
        "Please choose ONE anchor type for this step."));
}

}  // namespace
