// quilogrubble: the game in a window, or headless for tests and servers.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend/input_script.h"
#include "engine/backend/run_options.h"
#include "engine/log.h"
#include "main/dev_clock.h"
#include "main/game_run.h"
#include "main/match_option.h"

// Each take function removes its own words from args, so the engine's parser sees just what is
// left. Bad options and scripts with errors end with 2, apart from the 0 and 1 that runGame gives.
int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "quilogrubble";
    // Skips the program name; with argc 0 the range is empty instead of starting past the end.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string matchError;
    const int matchKingdom = qg::takeMatchOption(args, &matchError);
    qg::DevOptions dev;
    // Once one option has failed, the later ones that can fail are not read, so the first message
    // is the one printed.
    if (matchError.empty()) dev.seed = qg::takeSeedOption(args, &matchError);
    // A flag has no value to get wrong, so it needs no check of matchError.
    dev.moveLog = qg::takeFlag(args, "--move-log");
    if (matchError.empty()) dev.clock = qg::takeClockOptions(args, &matchError);
    if (matchError.empty()) dev.autoplaySkill = qg::takeAutoplayOption(args, &matchError);
    dev.autoplaySwipes = qg::takeFlag(args, "--autoplay-swipes");
    if (matchError.empty()) dev.autoRematch = qg::takeAutoRematchOption(args, &matchError);
    if (matchError.empty()) dev.findPlayerKingdom = qg::takeFindPlayerOption(args, &matchError);
    if (matchError.empty()) dev.notchPixels = qg::takeNotchOption(args, &matchError);
    if (!matchError.empty()) {
        std::fprintf(stderr, "quilogrubble: %s\nTry '%s --help'.\n", matchError.c_str(),
                     program.c_str());
        return 2;
    }
    // Must follow the take calls: the engine is given none of the words they removed.
    eng::RunOptionsResult parsed = eng::parseRunOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "quilogrubble: %s\nTry '%s --help'.\n", parsed.error.c_str(),
                     program.c_str());
        return 2;
    }
    const eng::RunOptions& options = parsed.options;
    // Help is reached only after all options have parsed, so a bad value next to --help still ends
    // with 2.
    if (options.help) {
        std::fputs(eng::runOptionsUsage(program).c_str(), stdout);
        std::fputs(qg::matchOptionUsage().c_str(), stdout);
        std::fputs(qg::clockOptionUsage().c_str(), stdout);
        return 0;
    }
    // Set before the script is loaded, so that the chosen level already holds for what loading
    // logs.
    eng::Log::setConsoleLevel(options.logLevel);

    eng::InputScript script;
    if (!options.script.empty()) {
        script = eng::loadInputScript(options.script);
        if (!script.ok()) {
            std::fprintf(stderr, "quilogrubble: the script %s has errors (see above)\n",
                         options.script.c_str());
            return 2;
        }
    }
    dev.matchKingdom = matchKingdom;
    return qg::runGame(options, std::move(script), program, dev);
}
