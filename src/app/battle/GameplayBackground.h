// The pictures behind the battle stage: on its first frame it gives its
// three layers (far, middle, main; any may be absent) the current kingdom's
// backgrounds, or, on a campaign level, the main layer the city's picture
// of the current zone. Kept apart from the stage so a scene may leave it out.
#pragma once

#include "engine/component.h"

namespace eng {
class Image;
}

namespace app {

class GameplayBackground : public eng::Component {
public:
    eng::Image* farBG = nullptr;
    eng::Image* midBG = nullptr;
    eng::Image* mainBG = nullptr;

    void start() override;
};

}  // namespace app
