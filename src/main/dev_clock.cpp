/*
 * Takes the clock options out of the argument list and turns them into a clock driven by frame
 * time. takeClockOptions runs first and marks whether an option was given; a DevClock built from
 * the result reads the device time once, then derives every answer from the world's unscaled time.
 */
#include "main/dev_clock.h"

#include <charconv>
#include <string_view>

#include "engine/world.h"

namespace qg {

namespace {

// Handles "--clock-rate 60" and "--clock-rate=60". False means either absent or malformed, and
// only the error text tells them apart. When an option is repeated, the last value wins.
bool takeNumber(std::vector<std::string>& args, std::string_view option, double* out,
                std::string* error) {
    bool found = false;
    for (std::size_t i = 0; i < args.size();) {
        std::string value;
        std::size_t taken = 0;
        if (args[i] == option && i + 1 < args.size()) {
            value = args[i + 1];
            taken = 2;
        } else if (args[i].rfind(std::string(option) + "=", 0) == 0) {
            value = args[i].substr(option.size() + 1);
            taken = 1;
        } else if (args[i] == option) {
            if (error) *error = std::string(option) + " needs a number";
            return false;
        } else {
            ++i;
            continue;
        }
        const char* end = value.data() + value.size();
        const auto [stop, failed] = std::from_chars(value.data(), end, *out);
        // The number must use up the whole text: "60x" stops at the x and is refused.
        if (value.empty() || failed != std::errc() || stop != end) {
            if (error) *error = std::string(option) + " needs a number, not '" + value + "'";
            return false;
        }
        found = true;
        // The index stays put after the erase, since the next argument has slid into its place.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return found;
}

}  // namespace

ClockOptions takeClockOptions(std::vector<std::string>& args, std::string* error) {
    ClockOptions options;
    if (takeNumber(args, "--clock-rate", &options.rate, error)) options.any = true;
    if (takeNumber(args, "--clock-offset-hours", &options.offsetHours, error)) options.any = true;
    if (options.rate <= 0) {
        if (error) *error = "--clock-rate needs a number above 0";
        // A bad rate resets everything, so a valid offset given with it is dropped too.
        options = {};
    }
    return options;
}

std::string clockOptionUsage() {
    return "  --clock-rate R       the game's clock runs R times as fast as frame time "
           "(development)\n"
           "  --clock-offset-hours H  the game's clock starts H hours ahead (development)\n";
}

DevClock::DevClock(const eng::World& world, ClockOptions options)
    : world_(&world), options_(options), start_(app::DateTime::UtcNow()) {}

app::DateTime DevClock::UtcNow() const {
    // With rate 60 and offset 2, 1.5 seconds of frames give 90 seconds, so the answer is the start
    // plus 2 hours and 90 seconds.
    const double seconds = world_->time().unscaledTime * options_.rate;
    return start_.addHours(options_.offsetHours).addSeconds(seconds);
}

}  // namespace qg
