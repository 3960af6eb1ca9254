#include "main/match_option.h"

#include <charconv>

namespace qg {

namespace {

constexpr std::string_view kOption = "--match";

bool readKingdom(const std::string& text, int* kingdom) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, *kingdom);
    return !text.empty() && error == std::errc() && stop == end && *kingdom >= 0;
}

}  // namespace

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

std::string matchOptionUsage() {
    return "  --match KINGDOM      once loaded, play a match against the computer in that "
           "kingdom (0..6)\n";
}

}  // namespace qg
