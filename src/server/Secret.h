// The session-signing secret. Never built in: the settings file, else
// QG_SERVER_SECRET, else a random one made the first time a data folder is
// used and kept there in "session.secret", readable by its owner only.
#pragma once

#include <string>

#include "server/Logger.h"

namespace qgs {

// Throws std::runtime_error when a generated secret cannot be kept.
std::string ResolveSessionSecret(const std::string& fromSettings, const std::string& dataDir,
                                 Logger& log);

// n random bytes as lower-case hex.
std::string RandomHex(std::size_t bytes);
// A random version-4 UUID, lower case.
std::string RandomUuid();
bool IsUuid(std::string_view text);

}  // namespace qgs
