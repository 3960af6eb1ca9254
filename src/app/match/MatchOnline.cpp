#include "app/match/MatchOnline.h"

#include "engine/world.h"

namespace app {

MatchOnline* MatchOnline::In(const eng::World& world) {
    return world.service<MatchOnline>();
}

}  // namespace app
