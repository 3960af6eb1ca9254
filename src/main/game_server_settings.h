// Where the game finds its game server: host, port and server key, from the
// preferences file ("gameServer.host", "gameServer.port", "gameServer.key")
// and then the environment (QG_SERVER_HOST, QG_SERVER_PORT, QG_SERVER_KEY,
// which scripts/play sets for the server it starts). Nothing built in but
// loopback and the port: a missing key is sent empty, and the server
// refuses it, which the game takes as no connection.
//
// A windowed run talks to that server; a headless run (tests, the tools)
// keeps to the in-process one unless QG_SERVER_HOST names a server; the
// host "none" always means the in-process one.
#pragma once

#include <optional>

#include "engine/backend/run_options.h"
#include "platform/gameserver/NakamaClient.h"

namespace eng {
class Preferences;
}

namespace qg {

// The network server to use, or none for the in-process one.
std::optional<platform::GameServerOptions> gameServerSettings(const eng::RunOptions& options,
                                                              const eng::Preferences& prefs);

}  // namespace qg
