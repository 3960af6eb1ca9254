// The runner's campaign mode: every chosen level played `seeds` times by
// the computer at full skill, a line per run, the summary, the report per
// level as CSV (--csv) and as a plot drawn by scripts/campaign-plot (--png).
// Exit code 0 when every level was won at least once, 1 when one never was
// (or a run stopped early), 2 when a report could not be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "sim/SimContent.h"

namespace sim {

struct CampaignModeOptions {
    std::vector<int> cities;  // empty: all
    std::vector<int> zones;   // 1-based; empty: all
    int seeds = 4;
    std::int32_t seed = 1;
    int jobs = 0;  // 0: the machine's cores, at most 8
    double dt = 1.0 / 15;
    std::filesystem::path csv;
    std::filesystem::path png;
};

// "3", "0-14" or "1,4,9" (ranges inside lists too), each within min..max;
// appended to `out` in order.
bool ParseNumberList(std::string_view text, int min, int max, std::vector<int>& out);

int RunCampaignMode(const SimContent& content, const CampaignModeOptions& options);

}  // namespace sim
