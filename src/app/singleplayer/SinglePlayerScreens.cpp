/*
 * Adds the campaign's component types to the component registry. Two name checks guard the parts
 * that may already be there, while the five screens are added without a check.
 */
#include "app/singleplayer/SinglePlayerScreens.h"

#include "app/singleplayer/CityNodeFilters.h"
#include "app/singleplayer/Display1PLeaderboard.h"
#include "app/singleplayer/Display1PProgressBar.h"
#include "app/singleplayer/ScreenEndGame1P.h"
#include "app/singleplayer/ScreenLevelConfirm.h"
#include "app/singleplayer/ScreenSinglePlayer.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "app/singleplayer/ScreenTutorialPopup.h"
#include "app/singleplayer/SinglePlayerObjectiveDisplay.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "app/ui/quests/DisplayQuest.h"
#include "engine/assets/component_registry.h"

namespace app {

void registerSinglePlayerScreens() {
    // CityNodeFilters stands for its whole group: if that name is known, the four types after it
    // are skipped too.
    if (!eng::ComponentRegistry::contains("CityNodeFilters")) {
        CityNodeFilters::registerType();
        Display1PLeaderboard::registerType();
        Display1PProgressBar::registerType();
        SinglePlayerObjectiveDisplay::registerType();
        SinglePlayerTutorialScreen::registerType();
    }
    // The end of a level shows the quest card.
    if (!eng::ComponentRegistry::contains("DisplayQuest")) registerDisplayQuest();
    ScreenSinglePlayer::registerType();
    ScreenLevelConfirm::registerType();
    ScreenSinglePlayerTransition::registerType();
    ScreenEndGame1P::registerType();
    ScreenTutorialPopup::registerType();
}

}  // namespace app
