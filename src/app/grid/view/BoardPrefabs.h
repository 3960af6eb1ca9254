// The objects the board view makes while it plays: tile and block views and
// the particle effects. Each maker builds one instance under a parent. The
// defaults build them in code from the board settings; a scene may hand in
// its own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/grid/view/BoardViewSettings.h"

namespace eng {
class GameObject;
}

namespace app {

class Tile;
class CellBlock;
class FloatingScoreText;

struct BoardPrefabs {
    using Maker = std::function<eng::GameObject*(eng::GameObject* parent)>;

    std::function<Tile*(eng::GameObject* parent)> tile;
    std::function<CellBlock*(eng::GameObject* parent)> block;
    // One per depth of a refill chain; the last also serves line specials.
    std::vector<Maker> matchParticles;
    Maker dropItemParticle;
    Maker bombMatchParticle;  // carries a BombBurstPS
    Maker convertSpecialParticle;
    Maker seasoningCollect;   // carries a SeasoningCollectPS
    Maker horizontalSpecial;  // carries a LineBurstPS
    Maker verticalSpecial;    // carries a LineBurstPS
    std::function<FloatingScoreText*(eng::GameObject* parent)> floatingScoreText;

    static BoardPrefabs Defaults(std::shared_ptr<const BoardViewSettings> settings);
};

}  // namespace app
