#include "app/grid/GridMatchHooks.h"

#include "app/data/Database.h"

namespace app {

// Offline, this phone's own tuning.
const RemoteGameplayData& GridMatchHooks::Tuning() const {
    static const RemoteGameplayData defaults;
    if (const RemoteSettingsData* settings = Database::RemoteSettingsData())
        return settings->RemoteGameplayData();
    return defaults;
}

}  // namespace app
