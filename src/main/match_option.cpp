/*
 * Takes the game's own options out of the argument list and turns their text into checked values.
 * The functions share no state but the list: each scans it from the front, erases what it
 * recognises and leaves other words in order for the next reader. When an option is repeated, the
 * last value wins. Absent and failed options give the same result, -1 or an empty string, so a
 * caller must look at the error text to tell them apart.
 */
#include "main/match_option.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace qg {

namespace {

constexpr std::string_view kOption = "--match";

// The whole text must be one number from 0 up: "3" passes, while "", "3x", "-2" and a number too
// big for int fail. On failure *kingdom may already be changed ("3x" leaves 3 there), so callers
// return -1 themselves. There is no upper limit here.
bool readKingdom(const std::string& text, int* kingdom) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, *kingdom);
    return !text.empty() && error == std::errc() && stop == end && *kingdom >= 0;
}

}  // namespace

namespace {

// Removes "--name V" / "--name=V"; the value of the last, "" when absent.
// A missing value sets `error`.
std::string takeValue(std::vector<std::string>& args, std::string_view option, std::string* error,
                      bool* present) {
    std::string value;
    // After an erase the index stays, because the next word has moved into its place. With --seed
    // 5 --seed=7 x, the first pass takes 5 and removes two words, the second takes 7 at the same
    // index, and x remains.
    for (std::size_t i = 0; i < args.size();) {
        std::size_t taken = 0;
        if (args[i] == option) {
            // A lone option at the end of the list returns before *present is set, so its caller
            // gives the absent result and the error text carries the failure.
            if (i + 1 >= args.size()) {
                if (error) *error = std::string(option) + " needs a value";
                return {};
            }
            // The next word is taken whatever it looks like; in "--seed --move-log" the flag
            // becomes the value, and the caller's own check then rejects it.
            value = args[i + 1];
            taken = 2;
        } else if (args[i].rfind(std::string(option) + "=", 0) == 0) {
            // Skips the name and the equals sign. "--seed=" therefore gives an empty value with
            // *present set, which differs from an absent option.
            value = args[i].substr(option.size() + 1);
            taken = 1;
        } else {
            ++i;
            continue;
        }
        *present = true;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return value;
}

}  // namespace

// Zero is a valid seed, which is why -1 stands for absent and negative input is refused.
long long takeSeedOption(std::vector<std::string>& args, std::string* error) {
    bool present = false;
    const std::string value = takeValue(args, "--seed", error, &present);
    if (!present) return -1;
    long long seed = -1;
    const char* end = value.data() + value.size();
    const auto [stop, failed] = std::from_chars(value.data(), end, seed);
    // from_chars stops at the first character that does not fit, so stop must equal end: "12a"
    // stops after 12 and is an error.
    if (value.empty() || failed != std::errc() || stop != end || seed < 0) {
        if (error) *error = "--seed needs a number, not '" + value + "'";
        return -1;
    }
    return seed;
}

// Removes every copy of the flag and compares sizes to learn whether there was one. Only whole
// words match, so "--move-log=1" stays in the list.
bool takeFlag(std::vector<std::string>& args, const std::string& flag) {
    const auto before = args.size();
    std::erase(args, flag);
    return args.size() != before;
}

// Scans as takeValue does, but checks each value before erasing it, so in "--match x --match 3"
// the bad first value is already an error.
int takeMatchOption(std::vector<std::string>& args, std::string* error) {
    int kingdom = -1;
    for (std::size_t i = 0; i < args.size();) {
        std::string value;
        std::size_t taken = 0;
        if (args[i] == kOption) {
            if (i + 1 >= args.size()) {
                if (error) *error = "--match needs a kingdom number";
                return -1;
            }
            value = args[i + 1];
            taken = 2;
        } else if (args[i].rfind(std::string(kOption) + "=", 0) == 0) {
            value = args[i].substr(kOption.size() + 1);
            taken = 1;
        } else {
            ++i;
            continue;
        }
        if (!readKingdom(value, &kingdom)) {
            if (error) *error = "--match needs a kingdom number, not '" + value + "'";
            return -1;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return kingdom;
}

// Cannot use takeValue, since the skill may be left out. The name must match whole or be followed
// by an equals sign, so --autoplay-swipes and --autoplay-rematch are not mistaken for it.
float takeAutoplayOption(std::vector<std::string>& args, std::string* error) {
    constexpr std::string_view option = "--autoplay";
    float skill = -1;
    for (std::size_t i = 0; i < args.size();) {
        std::string value;
        std::size_t taken = 1;
        if (args[i] == option) {
            // The skill may follow; a next word that is not a number is not it.
            if (i + 1 < args.size() && !args[i + 1].empty() &&
                (std::isdigit(static_cast<unsigned char>(args[i + 1][0])) ||
                 args[i + 1][0] == '.')) {
                // Only a word starting with a digit or a point is taken, so "--autoplay --seed 5"
                // leaves --seed alone. "--autoplay 5" does take the 5, which then fails the range
                // check.
                value = args[i + 1];
                taken = 2;
            }
        } else if (args[i].rfind(std::string(option) + "=", 0) == 0) {
            value = args[i].substr(option.size() + 1);
        } else {
            ++i;
            continue;
        }
        // Stands when no skill is given, as well as for "--autoplay=" with nothing after it.
        skill = kDefaultAutoplaySkill;
        if (!value.empty()) {
            char* end = nullptr;
            const float read = std::strtof(value.c_str(), &end);
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too. 0 and 1 themselves are accepted.
            if (end != value.c_str() + value.size() || !(read >= 0 && read <= 1)) {
                if (error) *error = "--autoplay takes a skill from 0 to 1, not '" + value + "'";
                return -1;
            }
            skill = read;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return skill;
}

std::string takeAutoRematchOption(std::vector<std::string>& args, std::string* error) {
    bool present = false;
    const std::string value = takeValue(args, "--autoplay-rematch", error, &present);
    // Absence must be told by the flag: an empty value given as "--autoplay-rematch=" is an error,
    // not an absent option.
    if (!present) return {};
    if (value != "ask" && value != "accept" && value != "decline") {
        if (error) *error = "--autoplay-rematch takes ask, accept or decline, not '" + value + "'";
        return {};
    }
    return value;
}

int takeFindPlayerOption(std::vector<std::string>& args, std::string* error) {
    bool present = false;
    const std::string value = takeValue(args, "--find-player", error, &present);
    if (!present) return -1;
    int kingdom = -1;
    if (!readKingdom(value, &kingdom)) {
        if (error) *error = "--find-player needs a kingdom number, not '" + value + "'";
        return -1;
    }
    return kingdom;
}

int takeNotchOption(std::vector<std::string>& args, std::string* error) {
    bool present = false;
    const std::string value = takeValue(args, "--notch", error, &present);
    if (!present) return -1;
    int pixels = -1;
    const char* end = value.data() + value.size();
    const auto [stop, failed] = std::from_chars(value.data(), end, pixels);
    // Both ends count: 0 is a given height and 400 the largest, while 401 is an error.
    if (value.empty() || failed != std::errc() || stop != end || pixels < 0 || pixels > 400) {
        if (error) *error = "--notch needs a height from 0 to 400 pixels, not '" + value + "'";
        return -1;
    }
    return pixels;
}

std::string matchOptionUsage() {
    return "  --match KINGDOM      once loaded, play a match against the computer in that "
           "kingdom (0..6)\n"
           "  --find-player KINGDOM  once loaded, search for an online opponent in that "
           "kingdom\n"
           "  --autoplay [SKILL]   the local player moves by itself (skill 0..1, default 0.5)\n"
           "  --autoplay-swipes    ... and makes each move as a swipe of the pointer\n"
           "  --autoplay-rematch ask|accept|decline  ... and answers the rematch by itself\n"
           "  --seed N             fix every random stream (development: repeatable runs)\n"
           "  --move-log           log the best swipe at each of your moves (development)\n"
           "  --notch PIXELS       act as a device with a screen notch that tall (development)\n";
}

}  // namespace qg
