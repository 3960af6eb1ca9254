/*
 * Turns the command line into replay options, or into the first error met. A single pass splits
 * off an inline value, handles the flags that take none, then fetches and checks the value of the
 * others. Rules that involve two options wait until the pass is over, so the order of arguments
 * doesn't matter to them.
 */
#include "replay/ReplayOptions.h"

#include <charconv>
#include <limits>
#include <optional>

namespace replay {

namespace {

std::optional<long long> wholeNumber(const std::string& text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12abc" stops before the end, and from_chars accepts no
    // leading '+', so "+5" is refused too.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
        return std::nullopt;
    return value;
}

}  // namespace

std::string ReplayUsage() {
    return "usage: quilogrubble-replay --moves FILE [--kingdom K] [--level L] [--seed S]"
           " [--fps N] [--headless | --window] [--assets DIR] [--log info|warning|error|none]"
           " [--screenshot FILE [--at FRAME]]";
}

ReplayOptionsResult ParseReplayOptions(const std::vector<std::string>& args) {
    ReplayOptionsResult result;
    ReplayOptions& o = result.options;
    // Returns a copy of the result, so a failed parse also carries the options read before the
    // error.
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "--moves=a=b.txt" names the file "a=b.txt". The value
        // has to be copied out before name is cut short.
        if (const std::size_t eq = name.find('=');
            name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h") {
            // Parsing goes on after help: a later bad argument still fails, and only the demand
            // for --moves is waived.
            o.help = true;
            continue;
        }
        if (name == "--headless" || name == "--window") {
            if (inlineValue) return fail(name + " takes no value");
            // The last of the two flags wins.
            o.window = name == "--window";
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like and steps past it: "--seed -5" reads
            // "-5", which the range test then refuses.
            value = args[++i];
        } else {
            return fail("missing value after " + name);
        }

        if (name == "--moves" || name == "--assets" || name == "--screenshot") {
            if (value.empty()) return fail(name + " needs a path");
            (name == "--moves"    ? o.movesFile
             : name == "--assets" ? o.assetsDir
                                  : o.screenshot) = value;
        } else if (name == "--at") {
            // Starting from 1 lets the closing check tell a given --at by a frame above 0.
            const auto n = wholeNumber(value, 1, std::numeric_limits<std::int32_t>::max());
            if (!n) return fail("--at takes a frame number from 1, got \"" + value + "\"");
            o.screenshotFrame = *n;
        } else if (name == "--kingdom" || name == "--level" || name == "--fps") {
            // These limits all fit an int, so the cast below loses nothing. Only --fps excludes 0.
            const long long max = name == "--kingdom" ? 7 : name == "--level" ? 10000 : 1000;
            const auto n = wholeNumber(value, name == "--fps" ? 1 : 0, max);
            if (!n)
                return fail(name + " takes a whole number from " + (name == "--fps" ? "1" : "0") +
                            " to " + std::to_string(max) + ", got \"" + value + "\"");
            (name == "--kingdom" ? o.kingdom
             : name == "--level" ? o.level
                                 : o.fps) = static_cast<int>(*n);
        } else if (name == "--seed") {
            const auto n = wholeNumber(value, 0, std::numeric_limits<std::int32_t>::max());
            if (!n) return fail("--seed takes a whole number from 0 to 2147483647");
            o.seed = static_cast<std::int32_t>(*n);
        } else if (name == "--log") {
            if (!eng::Log::parseLevel(value, o.logLevel))
                return fail("unknown --log level \"" + value + "\"");
        } else {
            return fail("unknown option " + name);
        }
    }
    // Help excuses a missing --moves but not the two screenshot rules that follow.
    if (!o.help && o.movesFile.empty()) return fail("--moves FILE is required");
    if (!o.screenshot.empty() && !o.window) return fail("--screenshot needs --window");
    if (o.screenshotFrame > 0 && o.screenshot.empty()) return fail("--at needs --screenshot FILE");
    return result;
}

}  // namespace replay
