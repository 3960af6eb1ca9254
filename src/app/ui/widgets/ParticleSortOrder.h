// Puts a chosen canvas (the one a particle burst draws in, usually) at a
// fixed place in the draw order on the first frame, so the effect shows over
// or under the panels around it.
#pragma once

#include "engine/component.h"

namespace eng {
class Canvas;
}

namespace app {

class ParticleSortOrder : public eng::Component {
public:
    int overrideCanvasSortOrder = 0;
    eng::Canvas* canvas = nullptr;

    void start() override;

    static void registerType();
};

}  // namespace app
