// A computer opponent's profile, as little as its manifest needs; the full record completes it.
#pragma once

#include "app/data/ManifestData.h"

namespace app {

struct BotData : ManifestData {};

}  // namespace app
