// Marks its object as persistent when created, so scene loads and unloads
// leave it alone.
#pragma once

#include "engine/component.h"

namespace app {

class PersistAcrossScenes : public eng::Component {
public:
    void awake() override;
};

}  // namespace app
