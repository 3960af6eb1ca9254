// quilogrubble-sim: computer-versus-computer matches headless at full speed,
// through the game's own gameplay scene with its recipes, for balance
// checks, soak runs and replaying a bug report's move list.
//
//   quilogrubble-sim [--matches N] [--seed S] [--kingdom K] [--level I]
//                    [--dt SECONDS|1/FPS] [--skill A,B] [--max-turns T]
//                    [--replay FILE] [--record FILE] [--assets DIR] [--log LEVEL]
//   quilogrubble-sim --campaign [--cities LIST] [--levels LIST] [--seeds N]
//                    [--seed S] [--jobs N] [--csv FILE] [--png FILE] [--dt ...]
//
// One line per match (see FormatResult), then the throughput. Exit code 0
// when every match played through, 1 when one stopped early, 2 on bad usage
// or unreadable input.
//
// --campaign plays campaign levels with the computer at full skill in the
// player's seat, N seeds each (see CampaignMode.cpp): one line per run, the
// summary, and the report per level as CSV and as a plot.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "sim/CampaignMode.h"
#include "sim/MoveList.h"
#include "sim/SimContent.h"
#include "sim/SimMatch.h"

namespace {

// Goes to stdout for --help, which exits with 0, and to stderr through usage(), which exits with
// 2.
constexpr const char* kUsage =
    "usage: quilogrubble-sim [--matches N] [--seed S] [--kingdom K] [--level I]"
    " [--dt SECONDS|1/FPS] [--skill A,B] [--max-turns T] [--replay FILE] [--record FILE]"
    " [--assets DIR] [--log info|warning|error|none]\n"
    "       quilogrubble-sim --campaign [--cities LIST] [--levels LIST] [--seeds N] [--seed S]"
    " [--jobs N] [--csv FILE] [--png FILE] [--dt SECONDS|1/FPS] [--assets DIR] [--log LEVEL]\n"
    "       (LIST: 3, 0-14 or 1,4,9; levels count from 1)\n";

// Returns the exit code so that main can leave with "return usage(...)". The text is printed
// before the call returns, so callers may pass the c_str() of a temporary string.
int usage(const char* why) {
    std::fprintf(stderr, "%s\n%s", why, kUsage);
    return 2;
}

// The view is copied because strtol needs a terminated string. The end check refuses trailing text
// such as "12x", and the empty check refuses "", where strtol would stop at the terminator with 0.
// The result is written even on failure, so use it only after true.
bool toInt(std::string_view text, long min, long max, long& out) {
    char* end = nullptr;
    const std::string s(text);
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && out >= min && out <= max;
}

// Works like toInt. A "nan" is refused too, since it fails both comparisons, and "inf" fails the
// upper one.
bool toDouble(std::string_view text, double min, double max, double& out) {
    char* end = nullptr;
    const std::string s(text);
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && out >= min && out <= max;
}

// A frame time in seconds, as a number or a fraction ("1/15").
bool toFrameTime(std::string_view text, double& out) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return toDouble(text, 0.001, 0.1, out);
    double over = 0, under = 0;
    if (!toDouble(text.substr(0, slash), 0, 1e6, over) ||
        !toDouble(text.substr(slash + 1), 1e-6, 1e6, under))
        return false;
    // "1/15" gives 1 / 15, about 0.067, which passes. The lower limit on the divisor rules out a
    // division by zero, and the quotient needs its own range check because both parts can be fine
    // while it is not: "1/5" gives 0.2 and is refused.
    out = over / under;
    return out >= 0.001 && out <= 0.1;
}

}  // namespace

// Reads the arguments first, then either hands over to campaign mode or plays the matches here.
// The move list, the game data and the record file are all dealt with before the first match, so a
// problem with one of them exits with 2 before anything is played.
int main(int argc, char** argv) {
    // Results only, unless --log asks for more.
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    sim::SimOptions options;
    long matches = 1;
    std::string replay, record;
    std::filesystem::path assets = sim::SimContent::DefaultAssets();
    bool campaign = false;
    // Remembers whether --dt was given, so that campaign mode otherwise keeps its own default
    // frame time.
    bool dtGiven = false;
    sim::CampaignModeOptions campaignOptions;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--campaign") {
            campaign = true;
            continue;
        }
        // The options from here on take a value, so those without one have to be handled above
        // this check.
        if (i + 1 >= argc) return usage(("missing value after " + std::string(arg)).c_str());
        const std::string_view value = argv[++i];
        long n = 0;
        double d = 0;
        // The conversion is part of the condition: a value out of range, such as 0 for --matches,
        // makes the branch fail and falls through to the "bad option or value" message at the end.
        // A new numeric option written the same way gets that message too.
        if (arg == "--matches" && toInt(value, 1, 1000000, n)) {
            matches = n;
        } else if (arg == "--seed" && toInt(value, 0, 2147483647, n)) {
            options.seed = static_cast<std::int32_t>(n);
        } else if (arg == "--kingdom" && toInt(value, 0, sim::SimContent::kKingdoms - 1, n)) {
            options.kingdom = static_cast<int>(n);
        } else if (arg == "--level" && toInt(value, 0, 10000, n)) {
            options.levelIndex = static_cast<int>(n);
        } else if (arg == "--max-turns" && toInt(value, 1, 10000, n)) {
            options.maxTurns = static_cast<int>(n);
        } else if (arg == "--dt" && toFrameTime(value, d)) {
            options.dt = d;
            dtGiven = true;
        } else if (arg == "--cities") {
            if (!sim::ParseNumberList(value, 0, sim::SimContent::kCities - 1,
                                      campaignOptions.cities))
                return usage("--cities takes a city, a range or a list: 3, 0-14, 1,4");
        } else if (arg == "--levels") {
            // Counts from 1, unlike --level, which takes an index from 0.
            if (!sim::ParseNumberList(value, 1, 1000, campaignOptions.zones))
                return usage("--levels takes a level, a range or a list, from 1: 2, 1-16, 1,4");
        } else if (arg == "--seeds" && toInt(value, 1, 10000, n)) {
            campaignOptions.seeds = static_cast<int>(n);
        } else if (arg == "--jobs" && toInt(value, 1, 256, n)) {
            campaignOptions.jobs = static_cast<int>(n);
        } else if (arg == "--csv") {
            campaignOptions.csv = std::string(value);
        } else if (arg == "--png") {
            campaignOptions.png = std::string(value);
        } else if (arg == "--skill") {
            // "0.5,1" splits at the first comma into 0.5 and 1. A third number is refused, because
            // "1,0" as the second part does not convert to its end.
            const std::size_t comma = value.find(',');
            double a = 0, b = 0;
            if (comma == std::string_view::npos || !toDouble(value.substr(0, comma), 0, 1, a) ||
                !toDouble(value.substr(comma + 1), 0, 1, b))
                return usage("--skill takes two skills from 0 to 1: A,B");
            options.skill = {static_cast<float>(a), static_cast<float>(b)};
        } else if (arg == "--replay") {
            replay = value;
        } else if (arg == "--record") {
            record = value;
        } else if (arg == "--assets") {
            assets = std::string(value);
        } else if (arg == "--log") {
            eng::LogLevel level;
            if (!eng::Log::parseLevel(value, level)) return usage("unknown --log level");
            eng::Log::setConsoleLevel(level);
        } else {
            return usage(
                ("bad option or value: " + std::string(arg) + " " + std::string(value)).c_str());
        }
    }

    if (campaign) {
        const auto content = sim::SimContent::Load(assets);
        if (!content) {
            std::fprintf(stderr, "cannot load the game data under %s\n", assets.string().c_str());
            return 2;
        }
        // Of the options for single matches, the seed carries over, and the frame time if one was
        // given.
        campaignOptions.seed = options.seed;
        if (dtGiven) campaignOptions.dt = options.dt;
        return sim::RunCampaignMode(*content, campaignOptions);
    }

    std::vector<sim::SimMove> recorded;
    if (!replay.empty()) {
        std::ifstream in(replay, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read move list %s\n", replay.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const sim::ParsedMoves parsed = sim::ParseMoveList(text.str());
        // Prints all the errors the parser reported before leaving, so one run shows the whole
        // list.
        for (const auto& e : parsed.errors)
            std::fprintf(stderr, "%s:%d: %s\n", replay.c_str(), e.line, e.message.c_str());
        if (!parsed.errors.empty()) return 2;
        recorded = parsed.moves;
        // A move list is played once, whatever --matches says.
        matches = 1;
    }

    const auto content = sim::SimContent::Load(assets);
    if (!content) {
        std::fprintf(stderr, "cannot load the game data under %s\n", assets.string().c_str());
        return 2;
    }

    std::ofstream recordOut;
    // Opening truncates the file. The replay list has been read into memory by now, so --replay
    // and --record may name the same file.
    if (!record.empty()) {
        recordOut.open(record, std::ios::binary | std::ios::trunc);
        if (!recordOut) {
            std::fprintf(stderr, "cannot write move list %s\n", record.c_str());
            return 2;
        }
    }

    // The session's state keeps a reference to the content, so the content must be declared first
    // and thereby destroyed last. One session plays all the matches.
    sim::SimSession session(*content);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    bool allOk = true;
    for (long m = 0; m < matches; ++m) {
        sim::SimOptions one = options;
        // Match m gets the starting seed plus m, wrapped to stay in the range --seed accepts. The
        // sum is made in long long so that it cannot overflow: 2147483647 + 1 gives 2147483648,
        // and the remainder is 0.
        one.seed =
            static_cast<std::int32_t>((static_cast<long long>(options.seed) + m) % 2147483648LL);
        const sim::SimResult r = session.Play(one, replay.empty() ? nullptr : &recorded);
        frames += r.frames;
        std::printf("%s\n", sim::FormatResult(static_cast<int>(m + 1), one.seed, r).c_str());
        if (!r.ok) {
            // A stopped match changes the exit code but does not end the loop; the remaining
            // matches are still played.
            allOk = false;
            std::fprintf(stderr, "match %ld stopped: %s\n", m + 1, r.error.c_str());
        }
        if (recordOut) {
            // The heading holds the seed this match used, not the starting seed, and the kingdom
            // and level from the result.
            recordOut << "# match " << (m + 1) << " seed " << one.seed << " level " << r.kingdom
                      << "/" << r.levelIndex << "\n";
            for (const auto& move : r.played)
                recordOut << sim::FormatMove(move) << "\n";
        }
    }
    // A steady clock is not moved by changes to the system time. It was started after the session
    // was built, so loading and set-up do not count towards the throughput.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Stopped matches are included in the count, and a measured time of zero prints a rate of 0.0
    // instead of dividing by it.
    std::printf("matches %ld frames %lld seconds %.3f matches/s %.1f\n", matches,
                static_cast<long long>(frames), seconds,
                seconds > 0 ? static_cast<double>(matches) / seconds : 0.0);
    return allOk ? 0 : 1;
}
