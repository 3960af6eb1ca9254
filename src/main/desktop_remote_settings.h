// The desktop has no remote-settings backend: the values the game's
// balance sheet gives the live service are shipped as a built-in resource
// ("Data/settings/remote_settings": one JSON object of keys to numbers,
// texts or flags) and held by the in-process stand-in. A missing file
// leaves the records' defaults; a malformed one, or a value of another
// kind, is logged and skipped.
#pragma once

namespace eng {
class AssetStore;
}
namespace platform {
class InProcessRemoteSettings;
}

namespace qg {

void holdDesktopRemoteSettings(eng::AssetStore& assets, platform::InProcessRemoteSettings& remote);

}  // namespace qg
