// The likes meter names the local side in the player's language; the emote
// picker's moods have names of their own.
#include "app/ui/ingame/MatchHud.h"

#include <gtest/gtest.h>

#include <string>

#include "app/battle/LikeMeter.h"
#include "app/battle/TurnTimer.h"
#include "app/common/I18n.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "support/assets_root.h"

namespace {

TEST(MatchHud, TheLocalSideOfTheMeterIsNamedInThePlayersLanguage) {
    eng::AssetStore store(test::assetsRoot(), test::assetsRoot() / "Resources");
    for (const auto& [language, expected] :
         {std::pair{"English", "You"}, std::pair{"German", "Du"}, std::pair{"Spanish", "Tú"}}) {
        // The language is static, so the previous round's texts are dropped before the next are
        // loaded. Loading must come before BuildMatchHud(), because the label is read right after
        // building, with no frame in between.
        app::I18n::resetForTests();
        app::I18n::LoadLanguage(language, &store);
        // A new world for each language, so that the name found below belongs to the HUD just
        // built.
        eng::World world;
        auto* meter = world.createObject("LikeMeter")->addComponent<app::LikeMeter>();
        auto* timer = world.createObject("TurnTimer")->addComponent<app::TurnTimer>();
        eng::GameObject* canvas = world.createUIObject("MatchCanvas");
        app::MatchHudParts hud = app::BuildMatchHud(world, canvas, meter, timer);
        eng::GameObject* name = hud.likeMeter->findChild("LocalName");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getComponent<eng::Label>()->text(), expected) << language;
    }
    // Leaves no language loaded for the tests that follow.
    app::I18n::resetForTests();
}

TEST(MatchHud, TheEmoteButtonsMoodsAreNamedApart) {
    eng::World world;
    auto* meter = world.createObject("LikeMeter")->addComponent<app::LikeMeter>();
    auto* timer = world.createObject("TurnTimer")->addComponent<app::TurnTimer>();
    app::BuildMatchHud(world, world.createUIObject("MatchCanvas"), meter, timer);
    // A path lookup can only tell children of the chat button apart by name, so each mood needs
    // its own. If they shared one, at least one of these paths would find nothing.
    for (const char* mood : {"Mood0", "Mood1", "Mood2", "Mood3"})
        EXPECT_NE(
            world.findPath(std::string("MatchCanvas/MatchHud/Emotes/ChatBubbleButton/") + mood),
            nullptr)
            << mood;
}

}  // namespace
