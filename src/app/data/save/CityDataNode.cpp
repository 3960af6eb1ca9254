#include "app/data/save/CityDataNode.h"

#include <cfenv>
#include <cmath>

namespace app {

void CityDataNode::SetNodeClearedState(bool pVictory, int currentCityId, float costFactor) {
    UnlockNextNode = true;
    if (pVictory) {
        // A won node is free to replay: a price left from an earlier loss
        // would charge for a level already cleared.
        IsCleared = true;
        CoinRequirementToStart = 0;
        return;
    }
    if (IsCleared) return;
    // The replay price grows every three cities; a halfway product goes to
    // the even integer.
    const float steps = std::ceil(static_cast<float>(currentCityId + 1) / 3.0f);
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    CoinRequirementToStart = static_cast<int>(std::nearbyint(steps * costFactor));
    std::fesetround(previous);
}

}  // namespace app
