/*
 * Picks the tuning a match plays by: the online layer's own when there is one, else this phone's
 * remote settings, else default values.
 */
#include "app/match/MatchOnline.h"

#include "app/data/Database.h"
#include "app/data/RemoteGameplayData.h"
#include "app/data/RemoteSettingsData.h"
#include "engine/world.h"

namespace app {

MatchOnline* MatchOnline::In(const eng::World& world) {
    return world.service<MatchOnline>();
}

const RemoteGameplayData& MatchOnline::LocalTuning() {
    // Static, so the returned reference stays valid after the call.
    static const RemoteGameplayData defaults;
    if (const RemoteSettingsData* settings = Database::RemoteSettingsData())
        return settings->RemoteGameplayData();
    return defaults;
}

const RemoteGameplayData& MatchOnline::TuningOf(const MatchOnline* online) {
    return online ? online->MatchTuning() : LocalTuning();
}

}  // namespace app
