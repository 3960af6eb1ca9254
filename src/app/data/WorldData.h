// A kingdom record, as little as its manifest and the idle timer need; the
// full record completes it.
#pragma once

#include "app/data/ManifestData.h"

namespace app {

class KingdomSaveData;

struct WorldData : ManifestData {
    // Minutes of one idle run here: id x the remote base time, at least 1.
    double GetIdleMinutes() const;
    // The kingdom's progress record, made on first use; null before the saves load.
    KingdomSaveData* SaveData() const;
};

}  // namespace app
