// The game's own command-line option, read before the engine's: --match
// KINGDOM starts a match against the computer in that kingdom once the hub
// has first loaded (see app/ComputerMatch.h).
#pragma once

#include <string>
#include <vector>

namespace qg {

// Removes "--match N" / "--match=N" from args; the kingdom, or -1 when the
// option is absent. A missing or non-numeric value sets `error`.
int takeMatchOption(std::vector<std::string>& args, std::string* error);
std::string matchOptionUsage();

}  // namespace qg
