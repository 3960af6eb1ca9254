/*
 * Runs a whole campaign from the parsed options to the exit code. RunCampaignMode expands the
 * options into jobs, has PlayCampaign play them, prints a line per run, and gathers the runs into
 * level summaries that feed the console text and the CSV. The plot is drawn last by a separate
 * Python process that reads the CSV back, so that file has to be complete before the script
 * starts. ParseNumberList turns list texts into the kind of numbers the options hold.
 */
#include "sim/CampaignMode.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/source_dir.h"
#include "sim/CampaignReport.h"
#include "sim/CampaignRun.h"

extern char** environ;

namespace sim {

namespace {

// The whole text must be the number: from_chars stops at the x of "12x", and the `end` test then
// refuses it. `out` may have been written even when the answer is false.
bool campaignNumber(std::string_view text, int min, int max, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
           out >= min && out <= max;
}

// The plot is drawn by the script with Pillow; its own message says why
// when it cannot be.
bool campaignPlot(const std::filesystem::path& csv, const std::filesystem::path& png) {
    const std::string script =
        (std::filesystem::path(eng::SourceDir()) / "scripts" / "campaign-plot").string();
    const std::string python = "/usr/bin/python3";
    std::string csvText = csv.string(), pngText = png.string();
    // The argument array takes non-const pointers and must end in a null. The strings it points to
    // stay alive until the spawn returns.
    std::vector<char*> argv{const_cast<char*>(python.c_str()), const_cast<char*>(script.c_str()),
                            csvText.data(), pngText.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not search PATH, which is why the
    // interpreter is given by its full path.
    if (::posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s for the plot\n", python.c_str());
        return false;
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return false;
    // A script killed by a signal counts as a failure, just as a nonzero exit does.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// "1,4-6" appends 1, 4, 5 and 6; duplicates are kept. When a later item is bad, the items before
// it have already been appended, so a caller should drop `out` on false.
bool ParseNumberList(std::string_view text, int min, int max, std::vector<int>& out) {
    if (text.empty()) return false;
    std::size_t start = 0;
    // `<=` lets the empty item after a trailing comma be seen and refused: for "3," the second
    // pass starts at 2, the text's length.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view item = text.substr(start, comma - start);
        // The first dash splits a range, so "-3" has an empty first half and fails; negative
        // numbers cannot be written here.
        const std::size_t dash = item.find('-');
        int first = 0, last = 0;
        if (dash == std::string_view::npos) {
            if (!campaignNumber(item, min, max, first)) return false;
            last = first;
        } else if (!campaignNumber(item.substr(0, dash), min, max, first) ||
                   !campaignNumber(item.substr(dash + 1), min, max, last) || last < first) {
            return false;
        }
        for (int n = first; n <= last; ++n)
            out.push_back(n);
        start = comma + 1;
    }
    return true;
}

int RunCampaignMode(const SimContent& content, const CampaignModeOptions& options) {
    LevelOptions base;
    base.dt = options.dt;
    const std::vector<LevelOptions> jobs =
        CampaignJobs(content, options.cities, options.zones, options.seeds, options.seed, base);
    if (jobs.empty()) {
        std::fprintf(stderr, "no campaign level matches --cities and --levels\n");
        return 2;
    }
    int workers = options.jobs;
    // hardware_concurrency may return 0 when the count is unknown, and the clamp makes that 1. A
    // count given in the options is not limited to 8.
    if (workers <= 0)
        workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);

    const auto start = std::chrono::steady_clock::now();
    const std::vector<LevelResult> runs = PlayCampaign(content, jobs, workers);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    bool allOk = true;
    for (const auto& run : runs) {
        std::printf("%s\n", FormatLevel(run).c_str());
        if (!run.ok) {
            allOk = false;
            std::fprintf(stderr, "level %d/%d seed %d stopped: %s\n", run.city, run.zone, run.seed,
                         run.error.c_str());
        }
    }
    const std::vector<LevelSummary> levels = SummariseLevels(content, runs);
    std::fputs(CampaignSummaryText(levels).c_str(), stdout);
    std::printf("runs %zu workers %d seconds %.3f runs/s %.1f\n", runs.size(), workers, seconds,
                seconds > 0 ? static_cast<double>(runs.size()) / seconds : 0.0);

    // A lost run alone does not spoil the code; a level without a win or a run that stopped does.
    // A report failure below returns 2 in place of either.
    int code = allOk ? 0 : 1;
    for (const auto& level : levels)
        if (level.wins == 0) code = 1;
    if (!options.csv.empty()) {
        // The stream lives only in this block, so the file is flushed and closed before the plot
        // script opens it.
        std::ofstream out(options.csv, std::ios::binary | std::ios::trunc);
        if (out) WriteCampaignCsv(out, levels);
        // Tested after the writing, so one message serves both a failed open and a failed write.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", options.csv.string().c_str());
            return 2;
        }
    }
    if (!options.png.empty()) {
        if (options.csv.empty()) {
            std::fprintf(stderr, "--png draws from the --csv report; give both\n");
            return 2;
        }
        if (!campaignPlot(options.csv, options.png)) {
            std::fprintf(stderr, "the plot %s was not drawn\n", options.png.string().c_str());
            return 2;
        }
    }
    return code;
}

}  // namespace sim
