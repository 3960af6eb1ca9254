// Draws the canvas on this object in its own place in the order, above or
// below its parent's, from the moment it is created: a badge or a bubble
// that must sit over a sibling panel's own canvas.
#pragma once

#include "engine/component.h"

namespace app {

class CustomSortingOrder : public eng::Component {
public:
    int orderInLayer = 0;

    void awake() override;

    static void registerType();
};

}  // namespace app
