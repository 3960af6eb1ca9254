// The grants of the rewards that unlock or stock something rather than pay a
// balance: a kingdom, a campaign city, a stack of seasonings. Shared by the
// reward record (RewardData::DoAward) and the reward reveal screen, which
// pays amounts already worked out.
//
// Each returns false, with the reason logged, when there is nothing to
// grant (no such kingdom or city, no save loaded, no seasoning to name), so
// a caller can leave the reward unpaid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/SeasoningTileType.h"

namespace app {

// Unlocks the kingdom; one that was locked is marked newly unlocked, so the
// hub's arrow shows it once. An already unlocked kingdom counts as granted.
bool GrantKingdom(int kingdomId);
// Unlocks the campaign city.
bool GrantCity(int cityId);
// Adds the seasonings (a negative amount takes some, never below 0).
bool GrantSeasonings(SeasoningTileType type, int amount);

// a + b held within the int range: a balance never wraps round.
int AddClamped(int a, int b);

// The seasoning a seasoning reward pays: Data[1] when it names one (a name
// or its number), else the first seasoning the current kingdom's idle run
// costs. None (logged) when neither gives one.
SeasoningTileType RewardSeasoning(const std::vector<std::string>& data);

}  // namespace app
