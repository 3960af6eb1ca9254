// A truck record, as little as its manifest needs; the full record completes it.
#pragma once

#include "app/data/ManifestData.h"

namespace app {

struct TruckData : ManifestData {};

}  // namespace app
