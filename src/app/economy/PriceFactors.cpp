/*
 * Builds the factor table that prices are computed from, letting a remote value replace a default
 * only when it is usable. FromRemote passes each setting it reads through a checked overload,
 * which returns the value, or logs it and returns the default. recipeRefillCost is not read from
 * the settings, so it keeps its default of 1.
 */
#include "app/economy/PriceFactors.h"

#include <cmath>
#include <string>
#include <string_view>

#include "app/data/RemoteSettingsData.h"
#include "app/data/RemoteSettingsKeys.h"
#include "engine/log.h"

namespace app {

namespace {

namespace keys = RemoteSettingsKeys;

// One line per key and bad value, not one per frame of a prompt.
void logBad(const RemoteSettingsData& settings, std::string_view key, const std::string& value,
            const std::string& fallback) {
    std::string line = "Remote settings: " + std::string(key) + " " + value +
                       " would make a price negative or free; using " + fallback;
    if (settings.FirstReport(line)) eng::Log::warning(line);
}

// isfinite is needed for positive infinity, which would pass the test against 0; NaN fails both. A
// coin ratio of 0 comes back as the fallback, 0.1.
float checked(const RemoteSettingsData& settings, float value, float fallback,
              std::string_view key) {
    if (std::isfinite(value) && value > 0) return value;
    // to_string writes six decimals, so bad values that differ only beyond them produce the same
    // line.
    logBad(settings, key, std::to_string(value), std::to_string(fallback));
    return fallback;
}

int checked(const RemoteSettingsData& settings, int value, int fallback, std::string_view key) {
    if (value > 0) return value;
    logBad(settings, key, std::to_string(value), std::to_string(fallback));
    return fallback;
}

}  // namespace

PriceFactors PriceFactors::FromRemote(const RemoteSettingsData* settings) {
    PriceFactors f;
    if (!settings) return f;
    // Stays untouched as the source of fallbacks while f is overwritten.
    const PriceFactors d;
    f.coinToDiamond = checked(*settings, settings->CoinToDiamondRatio(), d.coinToDiamond,
                              keys::CoinToDiamondRatio);
    f.seasoningToDiamond = checked(*settings, settings->SeasoningToDiamondRatio(),
                                   d.seasoningToDiamond, keys::SeasoningToDiamondRatio);
    f.sauceToDiamond = checked(*settings, settings->SauceToDiamondRatio(), d.sauceToDiamond,
                               keys::SauceToDiamondRatio);
    f.buyNowMultiplier = checked(*settings, settings->EndGameBuyNowMultiplier(), d.buyNowMultiplier,
                                 keys::EndGameBuyNowMultiplier);
    f.extraMovesCost = checked(*settings, settings->SinglePlayerExtraMoveCost(), d.extraMovesCost,
                               keys::SinglePlayerExtraMoveCost);
    f.maxSauce = checked(*settings, settings->MaxSauce(), d.maxSauce, keys::MaxSauce);
    return f;
}

}  // namespace app
