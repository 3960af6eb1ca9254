// The tutorials' set-up: the shipped package complete, and an account
// deletion that lets a completed tutorial play again.
#include "app/singleplayer/InitializeSinglePlayerTutorials.h"

#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TutorialFixture.h"

namespace {

using app::FLOW;
using app::ListenForEvent;
using app::TutorialStep;

class TutorialSetUpTest : public test::TutorialFixture {};

// The shipped package: every tutorial the map and the steps name, each
// first step triggered and hosted, every bubble a key of the English table,
// and the host's children the steps look up.
TEST_F(TutorialSetUpTest, TheShippedTutorialsAreCompleteAndTheirTextsAreKeys) {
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

TEST_F(TutorialSetUpTest, AnAccountDeletionLetsACompletedTutorialPlayAgain) {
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

}  // namespace
