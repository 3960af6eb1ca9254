#include "app/network/GooglePlayAccount.h"

#include "engine/log.h"

namespace app {

void GooglePlayAccount::Initialize(platform::GooglePlayGames& games) {
    if (!games.playServicesAvailable()) return;
    eng::Log::info("[Initialize] GPGS is available!");
    platform::GamesSignInConfig config;
    config.requestIdToken = true;
    config.requestServerAuthCode = false;
    games.activate(config);
}

}  // namespace app
