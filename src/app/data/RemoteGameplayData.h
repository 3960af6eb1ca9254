// The board and scoring tuning nested in the remote settings, as little as
// its owner needs (created and refreshed with it); the full record completes it.
#pragma once

#include "engine/json/fields.h"

namespace platform {
class RemoteSettings;
}

namespace app {

class RemoteGameplayData {
public:
    // Runs at the end of the owner's own update.
    void OnRemoteSettingsUpdated(const platform::RemoteSettings&) {}

    template <class V>
    void visitFields(V&&) {}
};

}  // namespace app
