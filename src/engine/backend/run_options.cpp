/*
 * Turns the argument list into a filled options record or one error text, and builds the help
 * text. The parser walks the list once; small lambdas share the current name, value and index, so
 * a branch for an option only picks the lambda that fits it. Each lambda returns false after
 * setting the error, and the first false ends the parse. Options read before the error stay filled
 * in, so callers have to look at the error first.
 */
#include "engine/backend/run_options.h"

#include <charconv>
#include <cmath>

namespace eng {
namespace {

// The whole string has to be one number: "12x" stops at the x and fails, and so does "". A value
// too big for 64 bits fails through ec. `out` can be overwritten even on failure, as with "0" or
// "-3".
bool parseFrames(const std::string& s, std::int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0;
}

// from_chars also reads "inf" and "nan" as numbers, so the range test has to turn them away too.
bool parseSeconds(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Above a second per frame nothing sensible runs; the world caps it anyway.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out > 0 &&
           out <= 1;
}

}  // namespace

RunOptionsResult parseRunOptions(const std::vector<std::string>& args) {
    RunOptionsResult r;
    RunOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--script=a=b.txt" gives the value "a=b.txt". Without
        // the leading "--" nothing is split, and "-h=1" ends up as an unknown option.
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto flag = [&](bool& out) {
            // The comma expression stores the error and then yields false.
            if (inlineValue) return r.error = "option " + name + " takes no value", false;
            out = true;
            return true;
        };
        auto take = [&]() {
            // An inline value counts even when empty: "--frames=" passes here and is refused by
            // the number parser.
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return r.error = "option " + name + " needs a value", false;
            // Moves the loop's own index, so the value is not read again as an option. Whatever
            // comes next is taken, even a word that starts with "--".
            value = args[++i];
            return true;
        };
        auto path = [&](std::string& out) {
            if (!take()) return false;
            if (value.empty()) return r.error = "option " + name + " needs a value", false;
            out = value;
            return true;
        };

        auto bad = [&](const std::string& what) {
            r.error = name + " " + what + ", got '" + value + "'";
            return false;
        };

        bool ok = true;
        if (name == "--help" || name == "-h") {
            ok = flag(o.help);
        } else if (name == "--headless") {
            ok = flag(o.headless);
        } else if (name == "--frames") {
            // If take() fails, its message stands; bad() runs only when a value was there but did
            // not parse.
            ok = take() && (parseFrames(value, o.frames) || bad("needs a whole number above 0"));
        } else if (name == "--dt") {
            ok = take() &&
                 (parseSeconds(value, o.frameTime) || bad("needs seconds above 0 and at most 1"));
        } else if (name == "--log-level") {
            ok = take() && (Log::parseLevel(value, o.logLevel) ||
                            bad("must be info, warning, error or none"));
        } else if (name == "--data-dir") {
            ok = path(o.dataDir);
        } else if (name == "--assets") {
            ok = path(o.assetsDir);
        } else if (name == "--screenshot") {
            ok = path(o.screenshot);
        } else if (name == "--script") {
            ok = path(o.script);
        } else if (name == "--scene") {
            ok = path(o.scene);
        } else {
            r.error = name.rfind("-", 0) == 0 ? "unknown option " + name
                                              : "unexpected argument '" + name + "'";
            ok = false;
        }
        if (!ok) return r;
    }
    return r;
}

std::string runOptionsUsage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --headless           no window and no sound (also used when there is no display)\n"
           "  --frames N           stop after N frames (headless default: 600, or the script's "
           "end)\n"
           "  --dt SECONDS         fixed frame time (default: real time in a window, 1/60 "
           "headless)\n"
           "  --data-dir DIR       persistent data folder (default: "
           "$XDG_DATA_HOME/quilogrubble)\n"
           "  --assets DIR         assets folder (default: found next to the program)\n"
           "  --screenshot FILE    after the last frame, save one more frame as PNG\n"
           "  --script FILE        timed input and checks, lines like 'at 5 click 540 960'\n"
           "  --scene NAME         start in a developer scene (skeleton-rig) instead of the game\n"
           "  --log-level LEVEL    info, warning, error or none (default: info)\n"
           "  --help               this text\n"
           "Exit codes: 0 normal stop, 1 a script check failed, 2 bad command line or script.\n";
}

}  // namespace eng
