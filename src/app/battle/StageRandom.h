// The battle stage's own random draws: customer looks and idles, the pool
// pick and the food flights' delays. They are made on a session of their
// own, seeded once per match from the platform session ("def"), so the
// computer opponent's draws on "def" never interleave with idles whose
// timing follows the frame rate: a match plays the same at any frame time.
#pragma once

#include <string_view>

namespace app::StageRandom {

inline constexpr std::string_view kSession = "battle-stage";

// A new seed drawn from "def" (the stage does this once per match).
void Reseed();
// The session, seeded from "def" on first use.
std::string_view Session();

int Int(int min, int max);  // both ends included
float Float(float min, float max);
float Value();  // [0, 1)

}  // namespace app::StageRandom
