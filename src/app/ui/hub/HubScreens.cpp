/*
 * Registers the hub's component types together, as one set.
 */
#include "app/ui/hub/HubScreens.h"

#include "app/ui/avatar/ScreenAvatarCustomize.h"
#include "app/ui/challenges/ScreenChallenges.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "app/ui/firstrun/ScreenIntroTruckSelect.h"
#include "app/ui/hub/AvatarManager.h"
#include "app/ui/hub/KingdomManager.h"
#include "app/ui/hub/ScreenMainHUB.h"
#include "engine/assets/component_registry.h"

namespace app {

void registerHubScreens() {
    // ScreenMainHUB stands for the whole set. KingdomManager::registerType() has no check of its
    // own, so this one keeps a repeated call from adding it twice.
    if (eng::ComponentRegistry::contains("ScreenMainHUB")) return;
    ScreenMainHUB::registerType();
    KingdomManager::registerType();
    AvatarManager::registerType();
    ScreenIntroTruckSelect::registerType();
    ScreenAvatarCustomize::registerType();
    ScreenEndGame::registerType();
    ScreenChallenges::registerType();
}

}  // namespace app
