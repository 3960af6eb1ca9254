// The tutorial host: steps in order through it (taps, a delay, the save
// at the end and its removal), and a host removed from outside mid-way.
#include "app/singleplayer/SinglePlayerTutorialScreen.h"

#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TutorialFixture.h"

namespace {

using app::FLOW;
using app::ListenForEvent;
using app::TutorialStep;

class TutorialHostTest : public test::TutorialFixture {};

// A tap step, then one after a 2 s delay: the first bubble stays up for
// the delay; the last tap saves the name at once, logs it and removes the host.
TEST_F(TutorialHostTest, StepsRunInOrderAndTheLastSavesTheTutorialAtOnce) {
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
TEST_F(TutorialHostTest, AHostRemovedMidWayStartsTheTutorialAgainAtTheNextTrigger) {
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

}  // namespace
