// Where the game finds its small web service (vote file and scores): the
// preference "webService.address" or QG_WEB_ADDRESS when set (scheme, host
// and port); else, with a network game server, plain HTTP on that server's
// host at its web port (QG_WEB_PORT, else the preference
// "gameServer.webPort", else 7351). Without a network game server the run
// is offline for the web service too: none.
#pragma once

#include <optional>
#include <string>

#include "platform/gameserver/NakamaClient.h"

namespace eng {
class Preferences;
}

namespace qg {

std::optional<std::string> webServiceAddress(
    const std::optional<platform::GameServerOptions>& server, const eng::Preferences& prefs);

}  // namespace qg
