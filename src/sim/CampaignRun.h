// The campaign's levels played by several workers at once. A match keeps
// process-wide state (the random sessions, the keyed timers, the event
// hubs), so each worker is a process of its own, forked from the runner
// with the content already read and watched by a thread of the runner that
// reads its results as they come; one worker plays in the runner itself.
#pragma once

#include <vector>

#include "sim/SimContent.h"
#include "sim/SimLevel.h"

namespace sim {

// The runs of every level in `cities` (all when empty) and `zones` (1-based,
// all when empty), `seeds` runs each from `firstSeed` on.
std::vector<LevelOptions> CampaignJobs(const SimContent& content, const std::vector<int>& cities,
                                       const std::vector<int>& zones, int seeds,
                                       std::int32_t firstSeed, const LevelOptions& base);

// Plays the jobs with `workers` workers; results in the jobs' order. A
// worker that dies leaves its unplayed jobs marked failed (ok false).
std::vector<LevelResult> PlayCampaign(const SimContent& content,
                                      const std::vector<LevelOptions>& jobs, int workers);

}  // namespace sim
