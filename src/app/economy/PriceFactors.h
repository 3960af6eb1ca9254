// The one table every price in game currency reads its factors from: the
// purchase prompts, the quick-buy popup and the in-level prompts all price
// through it, so one purchase never costs two different amounts depending
// on which screen offers it.
//
// Taken from the remote settings each time something is priced. A remote
// factor that is not above 0 (or not a number) would sell currency for
// nothing or hand it out: it is logged once per bad value and its default
// is used instead.
#pragma once

namespace app {

class RemoteSettingsData;

struct PriceFactors {
    float coinToDiamond = 0.1f;
    float seasoningToDiamond = 0.2f;
    float sauceToDiamond = 0.02f;
    float buyNowMultiplier = 1.0f;  // end-of-match purchases
    int extraMovesCost = 5;         // five more moves in a campaign level
    int recipeRefillCost = 1;       // a spent recipe ready again
    int maxSauce = 75;

    // The defaults when there are no settings yet.
    static PriceFactors FromRemote(const RemoteSettingsData* settings);
};

}  // namespace app
