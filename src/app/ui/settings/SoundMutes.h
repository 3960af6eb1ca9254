// The player's three sound choices on the three channels: music, sound
// effects and voice, each muted when its GameData flag says so. Used when
// the saves load and whenever the settings change one.
#pragma once

namespace app {

class GameData;

void ApplySoundMutes(const GameData& settings);

}  // namespace app
