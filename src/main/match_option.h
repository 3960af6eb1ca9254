// The game's own command-line options, read before the engine's: --match
// KINGDOM starts a match against the computer in that kingdom once the hub
// has first loaded (see app/ComputerMatch.h); the developer's --seed N fixes
// every random stream (the same input then plays the same match) and
// --move-log names the best swipe at each of the local player's moves;
// --find-player KINGDOM opens the search for an online opponent once the
// hub has loaded, and --autoplay lets the local player move by itself
// (tests and soaks of online play).
#pragma once

#include <string>
#include <vector>

namespace qg {

// Removes "--match N" / "--match=N" from args; the kingdom, or -1 when the
// option is absent. A missing or non-numeric value sets `error`.
int takeMatchOption(std::vector<std::string>& args, std::string* error);
// "--seed N": N (0 or more), or -1 when absent.
long long takeSeedOption(std::vector<std::string>& args, std::string* error);
// "--move-log": true when present (removed).
bool takeFlag(std::vector<std::string>& args, const std::string& flag);
// "--autoplay [SKILL]" / "--autoplay=SKILL": the skill (0..1; 0.5 without
// one), or -1 when absent. A skill outside 0..1 sets `error`.
inline constexpr float kDefaultAutoplaySkill = 0.5f;
float takeAutoplayOption(std::vector<std::string>& args, std::string* error);
// "--autoplay-rematch ask|accept|decline": how the end screen's rematch is
// pressed by itself; "" when absent. Another word sets `error`.
std::string takeAutoRematchOption(std::vector<std::string>& args, std::string* error);
// "--find-player KINGDOM": the kingdom, or -1 when absent.
int takeFindPlayerOption(std::vector<std::string>& args, std::string* error);
// "--notch PIXELS": a device with a screen notch of that height (0 or more)
// over its top edge, so what moves clear of notches can be seen on a
// desktop; -1 when absent.
int takeNotchOption(std::vector<std::string>& args, std::string* error);
std::string matchOptionUsage();

}  // namespace qg
