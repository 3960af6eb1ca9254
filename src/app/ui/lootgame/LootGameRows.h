// The result rows of the loot game: which icons a run's rewards make and
// where they sit. Currency rewards that share a picture share one icon whose
// number is their sum (two coin tiers show one coin pile); every other
// reward has an icon of its own. Rows are centred, one icon width apart.
#pragma once

#include <string>
#include <vector>

#include "app/data/RewardData.h"

namespace app::lootgame {

struct RowIcon {
    std::string image;
    bool currency = false;
    int amount = 0;            // summed, for a currency icon
    std::vector<int> rewards;  // indices of the run rewards it shows
};

// Icons for the run rewards [first, last), in order.
std::vector<RowIcon> RowIcons(const std::vector<RewardData>& runRewards, int first, int last);

// The x of icon k of n in a centred row.
float RowIconX(int k, int n, float iconWidth);

}  // namespace app::lootgame
