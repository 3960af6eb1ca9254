// The log-in kinds a game record stores, and the last one taken. (The
// authenticator of the game-server layer sets `Authentication` on each log-in.)
#pragma once

#include <cstdint>

namespace app {

enum class AuthenticationType : std::int32_t {
    Device = 0,
    Facebook = 1,
    Google = 2,
    GameCenter = 3
};

namespace Authenticator {
inline AuthenticationType Authentication = AuthenticationType::Device;
}

}  // namespace app
