// What the recipes ask of online play: whether an online match is running,
// the tuning in force (the host's in an online match) and the message a
// fired recipe sends to the other phone. The online hub implements it; the
// recipes find it as their world's online layer.
#pragma once

#include <cstdint>
#include <string>

#include "app/data/RemoteGameplayData.h"

namespace eng {
class World;
}

namespace app {

class RecipeOnline {
public:
    virtual ~RecipeOnline() = default;

    // The world's online layer; none in a world that plays offline only.
    static RecipeOnline* In(const eng::World& world);

    virtual bool IsActive() const = 0;
    virtual const app::RemoteGameplayData& RemoteGameplayData() const = 0;
    virtual void SendMatchState(std::int32_t opCode, const std::string& json) = 0;
};

}  // namespace app
