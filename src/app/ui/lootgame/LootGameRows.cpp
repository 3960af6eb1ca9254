/*
 * Turns a range of rewards into icons in one pass, searching the icons made so far for a currency
 * match, and computes the x of each icon in its row.
 */
#include "app/ui/lootgame/LootGameRows.h"

#include <algorithm>
#include <climits>

namespace app::lootgame {

std::vector<RowIcon> RowIcons(const std::vector<RewardData>& runRewards, int first, int last) {
    std::vector<RowIcon> icons;
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(runRewards.size()));
    for (int i = first; i < last; ++i) {
        const RewardData& reward = runRewards[static_cast<std::size_t>(i)];
        const bool currency = reward.RewardIsCurrency();
        if (currency) {
            // Coins 100, a hat and coins 50, with one coin picture, give two icons: coins 150 with
            // rewards {0, 2}, then the hat with {1}.
            auto same = std::find_if(icons.begin(), icons.end(), [&](const RowIcon& icon) {
                return icon.currency && icon.image == reward.Image;
            });
            if (same != icons.end()) {
                const long long sum =
                    static_cast<long long>(same->amount) + reward.ParsedNumCurrency();
                same->amount = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
                same->rewards.push_back(i);
                continue;
            }
        }
        icons.push_back({reward.Image, currency, currency ? reward.ParsedNumCurrency() : 0, {i}});
    }
    return icons;
}

// Three icons 160 wide sit at -160, 0 and 160; a single one sits at 0.
float RowIconX(int k, int n, float iconWidth) {
    return static_cast<float>(k) * iconWidth - iconWidth * static_cast<float>(n - 1) / 2.0f;
}

}  // namespace app::lootgame
