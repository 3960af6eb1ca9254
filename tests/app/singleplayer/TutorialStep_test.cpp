// The campaign's tutorial steps: their record and triggers, a tutorial run
// through its host (taps, delays, the save at its end), and the faults a
// plain reading would have: a host removed mid-way, a lifted button heard
// twice, a first-city trigger under a running match, locks a cascade owns.
#include "app/singleplayer/TutorialStep.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CampaignFixture.h"
#include "app/common/I18n.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/singleplayer/InitializeSinglePlayerTutorials.h"
#include "app/singleplayer/SinglePlayerTutorial.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "app/ui/settings/ScreenSettings.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

namespace {

using app::FLOW;
using app::ListenForEvent;
using app::TutorialStep;

class TutorialStepTest : public test::CampaignFixture {
protected:
    TutorialStepTest() {
        app::ConstantsApp::AnalyticsEnabled = true;
        app::ConstantsApp::bindServices(&services.analytics, &services.attribution);
        tutorials = world->createObject("SinglePlayerTutorials")
                        ->addComponent<app::InitializeSinglePlayerTutorials>();
        host = tutorials->Tutorials.empty() ? nullptr : tutorials->Tutorials.front()->ScreenPrefab;
        player().setSPTutorialsCompleted({});
    }
    ~TutorialStepTest() override {
        app::ConstantsApp::unbindServices(&services.analytics, &services.attribution);
        app::ConstantsApp::AnalyticsEnabled = false;
    }

    // Only this tutorial, set up on the next flow.
    app::SinglePlayerTutorial& only(const std::string& name, const std::string& steps) {
        tutorials->Tutorials.clear();
        auto tutorial = app::SinglePlayerTutorial::FromJson(name, "{\"steps\":" + steps + "}");
        EXPECT_TRUE(tutorial);
        tutorial->ScreenPrefab = host;
        tutorials->Tutorials.push_back(std::move(tutorial));
        frame();
        raise(FLOW::LOGOS_OPEN);
        return *tutorials->Tutorials.front();
    }
    void raise(FLOW flow) { app::ConstantsEvent::dispatchFlow(flow); }
    std::string bubble() const {
        auto* screen = app::SinglePlayerTutorialScreen::Instance();
        eng::Transform* text =
            screen ? screen->T->find("TQ_Container/SpeechBubble/TutorialText") : nullptr;
        return text ? text->gameObject().getComponent<eng::Label>()->text() : std::string();
    }
    void tap() {
        auto* screen = app::SinglePlayerTutorialScreen::Instance();
        ASSERT_NE(screen, nullptr);
        eng::Transform* any = screen->T->find("AnyTap");
        ASSERT_NE(any, nullptr);
        any->gameObject().getComponent<eng::Button>()->onClick.raise();
    }
    bool completed(const std::string& name) {
        const auto& done = player().SPTutorialsCompleted();
        return std::count(done.begin(), done.end(), name) == 1;
    }
    static std::string text(const std::string& key) { return app::I18n::GetString(key); }

    // A campaign match: a local player with one objective, on a board.
    void match() {
        context = std::make_unique<app::MatchContext>(*world);
        context->Attach();
        manager = std::make_unique<app::PlayerManager>();
        manager->setMatch(context.get());
        local = std::make_shared<app::Player>(true);
        manager->InitializePlayers(local, nullptr, 3);
        local->Score().AddSinglePlayerObjective(app::SinglePlayerObjectiveType::ServeMeals, 10);
        board = world->createObject("Board")->addComponent<app::VirtualGrid>();
        app::BoardLevel level;
        level.width = 3;
        level.height = 3;
        board->ResetCells(level);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                board->GetVirtualCellAt(x, y)->virtualTile = std::make_shared<app::VirtualTile>(
                    app::TileType::TileMeat, app::GridIndex{x, y});
        context->board.set(board);
    }
    bool locked(int x, int y) { return board->GetVirtualCellAt(x, y)->virtualTile->ForceLocked; }

    app::InitializeSinglePlayerTutorials* tutorials = nullptr;
    std::shared_ptr<const eng::Template> host;
    std::unique_ptr<app::MatchContext> context;
    std::unique_ptr<app::PlayerManager> manager;
    app::PlayerPtr local;
    app::VirtualGrid* board = nullptr;
};

// The shipped package: every tutorial the map and the steps name, each
// first step triggered and hosted, every bubble a key of the English table,
// and the host's children the steps look up.
TEST_F(TutorialStepTest, TheShippedTutorialsAreCompleteAndTheirTextsAreKeys) {
    std::set<std::string> names;
    for (const auto& t : tutorials->Tutorials)
        names.insert(t->name);
    EXPECT_EQ(names,
              (std::set<std::string>{"GameplayIntro", "MechanicTileCounts", "MechanicBreakIce",
                                     "MechanicPickyCustomers", "MechanicTakeout",
                                     "MechanicHashtags", "Loss 1", "Loss 2"}));
    std::ifstream file(test::gameAssets() / "AssetBundles/localization/english/translation_en.xml");
    std::stringstream xml;
    xml << file.rdbuf();
    ASSERT_TRUE(app::I18n::AddTable(xml.str(), "english"));
    for (const auto& t : tutorials->Tutorials) {
        ASSERT_FALSE(t->steps.empty()) << t->name;
        EXPECT_NE(t->steps.front().listenForEvent, ListenForEvent::None) << t->name;
        EXPECT_TRUE(t->ScreenPrefab) << t->name;
        for (const TutorialStep& step : t->steps)
            EXPECT_NE(text(step.text), step.text) << t->name << " " << step.text;
    }
    ASSERT_TRUE(host);
    eng::GameObject* overlay = eng::instantiate(*world, *host);
    ASSERT_NE(overlay, nullptr);
    for (const char* path : {"TQ_Container/SpeechBubble", "TQ_Container/SpeechBubble/TutorialText",
                             "TQ_Container/SpeechBubble/Carrot", "TQ_Container/TQ_animation",
                             "PointerAnimation", "AnyTap", "SinglePlayerButton/Logo"})
        EXPECT_NE(overlay->transform().find(path), nullptr) << path;
}

TEST_F(TutorialStepTest, ARecordKeepsItsDefaultsAndReadsTheStoredNumbers) {
    const TutorialStep plain = TutorialStep::FromJson(nlohmann::json::object(), "plain");
    EXPECT_EQ(plain.listenForEvent, ListenForEvent::None);
    EXPECT_EQ(plain.nextAction, app::NextActions::Tap);
    EXPECT_EQ(plain.textPos, (eng::Vec2{0, 375}));
    EXPECT_EQ(plain.avatarPos, (eng::Vec2{-693, -1118}));
    EXPECT_EQ(plain.avatarAnim, "tq_tutorial_bottomleft_1");
    EXPECT_EQ(plain.objsToEnable, std::vector<std::string>{"AnyTap"});
    EXPECT_FLOAT_EQ(plain.ArrowRotation, -145);
    EXPECT_FLOAT_EQ(plain.ArrowDistance, 0.75f);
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
    eng::LogCapture log;
    const TutorialStep bad = TutorialStep::FromJson({{"listenForEvent", 99}}, "bad");
    EXPECT_EQ(bad.listenForEvent, ListenForEvent::None);
    EXPECT_TRUE(log.containsPart("listenForEvent 99 is not a known value"));
}

TEST_F(TutorialStepTest, TriggersMatchTheirFlowAndSituation) {
    using S = app::TutorialSituation;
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
    S won = lost;
    won.won = true;
    S lostAgain = lost;
    lostAgain.loss1Completed = true;
    S notCampaign = at(FLOW::TURN_INTERMISSION_CLOSE, 0, 1);
    notCampaign.campaignMatch = false;
    S jelly = at(FLOW::TURN_INTERMISSION_CLOSE, 4, 2);
    jelly.levelHasJelly = true;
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
    for (const Case& c : cases)
        EXPECT_EQ(TutorialStep::Triggers(c.trigger, c.situation), c.starts)
            << static_cast<int>(c.trigger) << " at flow " << static_cast<int>(c.situation.flow);
}

// A tap step, then one after a 2 s delay: the first bubble stays up for
// the delay; the last tap saves the name at once, logs it and removes the host.
TEST_F(TutorialStepTest, StepsRunInOrderAndTheLastSavesTheTutorialAtOnce) {
    int begins = 0, finishes = 0;
    eng::Subscription b =
        app::SinglePlayerTutorialScreen::TutorialBegin.subscribe([&] { ++begins; });
    eng::Subscription f =
        app::SinglePlayerTutorialScreen::TutorialFinish.subscribe([&] { ++finishes; });
    only("Welcome", R"([{"listenForEvent":1,"text":"sp_tut_intro_s1"},
                       {"text":"sp_tut_intro_s2","beginDelay":2}])");
    EXPECT_EQ(app::SinglePlayerTutorialScreen::Instance(), nullptr);
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    ASSERT_NE(app::SinglePlayerTutorialScreen::Instance(), nullptr);
    EXPECT_EQ(bubble(), text("sp_tut_intro_s1"));
    tap();
    seconds(1.9);
    EXPECT_EQ(bubble(), text("sp_tut_intro_s1"));
    tap();  // the step has ended: nothing more
    seconds(0.2);
    EXPECT_EQ(bubble(), text("sp_tut_intro_s2"));
    EXPECT_FALSE(completed("Welcome"));
    tap();
    EXPECT_TRUE(completed("Welcome"));
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(finishes, 2);
    frame();
    EXPECT_EQ(app::SinglePlayerTutorialScreen::Instance(), nullptr);
    bool logged = false;
    for (const auto& e : services.analytics.events())
        if (e.name == "TutorialCompleted")
            for (const auto& p : e.parameters)
                logged |= p.name == "TutorialName" && std::get<std::string>(p.value) == "Welcome";
    EXPECT_TRUE(logged);
    const auto sent = services.attribution.events("af_1p_tutorial_complete");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("af_tutorial_name"), "Welcome");
    // Completed: the trigger does nothing, also for a new set-up.
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    EXPECT_EQ(app::SinglePlayerTutorialScreen::Instance(), nullptr);
}

// The host removed from outside (the hub's load) mid-way: the tutorial starts
// again from its first step at that step's next trigger, not never again.
TEST_F(TutorialStepTest, AHostRemovedMidWayStartsTheTutorialAgainAtTheNextTrigger) {
    only("Welcome", R"([{"listenForEvent":1,"text":"sp_tut_intro_s1"},
                       {"text":"sp_tut_intro_s2"},{"text":"sp_tut_intro_s3"}])");
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    tap();
    frame();
    ASSERT_EQ(bubble(), text("sp_tut_intro_s2"));
    auto* first = app::SinglePlayerTutorialScreen::Instance();
    world->destroy(&first->gameObject());
    frame();
    EXPECT_EQ(app::SinglePlayerTutorialScreen::Instance(), nullptr);
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    ASSERT_NE(app::SinglePlayerTutorialScreen::Instance(), nullptr);
    EXPECT_EQ(bubble(), text("sp_tut_intro_s1"));
    tap();
    frame();
    tap();
    frame();
    tap();
    EXPECT_TRUE(completed("Welcome"));
}

// A lifted button moves the step on once, is lowered again at the step's end
// and is no longer heard after it.
TEST_F(TutorialStepTest, ALiftedButtonMovesOnOnceAndIsLetGoAtTheEnd) {
    eng::GameObject* lifted = world->createUIObject("Lifted");
    auto* canvas = lifted->addComponent<eng::Canvas>();
    canvas->setSortOrder(4);
    auto* button = lifted->addComponent<eng::Button>();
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
    button->onClick.raise();
    frame();
    EXPECT_EQ(bubble(), text("sp_tut_intro_s2"));
}

TEST_F(TutorialStepTest, AnObjectiveStepEndsOnAnyObjectiveChangeAndLocksOnlyWhatItLocked) {
    match();
    board->GetVirtualCellAt(2, 2)->virtualTile->ForceLocked = true;  // a cascade's lock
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
    ASSERT_NE(levels->LoadLevelData(0), nullptr);
    const app::Grid::LevelData* playing = levels->CurrentLevelData();
    only("Welcome", R"([{"listenForEvent":1,"text":"sp_tut_intro_s1"}])");
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    EXPECT_NE(app::SinglePlayerTutorialScreen::Instance(), nullptr);
    EXPECT_EQ(levels->CurrentLevelData(), playing);
}

TEST_F(TutorialStepTest, AnAccountDeletionLetsACompletedTutorialPlayAgain) {
    only("Welcome", R"([{"listenForEvent":1,"text":"sp_tut_intro_s1"}])");
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    tap();
    ASSERT_TRUE(completed("Welcome"));
    frame();
    app::ScreenSettings::DeleteAccount.raise();
    player().setSPTutorialsCompleted({});
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    EXPECT_EQ(bubble(), text("sp_tut_intro_s1"));
}

TEST_F(TutorialStepTest, BothPointerAnchorsAreRefusedWithTheirError) {
    eng::LogCapture log;
    only("Welcome", R"([{"listenForEvent":1,"text":"sp_tut_intro_s1",
                        "ArrowAnchorName":"Lifted","ArrowAnchorTileIndex":[1,1]}])");
    raise(FLOW::SINGLE_PLAYER_OPEN);
    frame();
    EXPECT_TRUE(log.contains(
        "Using ArrowAnchorName AND ArrowAnchorTileIndex at the same time is not supported. "
        "Please choose ONE anchor type for this step."));
}

}  // namespace
