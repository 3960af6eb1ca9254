// Marks a scene object as made by the asset manager from the named asset,
// so that returning it puts it in that asset's pool. Objects without the tag
// are not the manager's and are destroyed when returned.
#pragma once

#include <string>

#include "engine/component.h"

namespace pw {

class AssetCacheTag : public eng::Component {
public:
    std::string id;
};

}  // namespace pw
