// A scene's music loop from the built-in "Audio/" resources, for the scene
// builders to hand to their roots. A missing clip is logged and gives no
// music (the scene plays in silence).
#pragma once

#include <string_view>
#include <vector>

#include "pw/sound/SoundClip.h"

namespace eng {
class World;
}

namespace app {

// The loop clips of each game state.
inline constexpr std::string_view kHubMusic = "music_hub";
inline constexpr std::string_view kGameplayMusic = "music_gameplay";
inline constexpr std::string_view kResultsMusic = "music_results";
// The search for an opponent.
inline constexpr std::string_view kSearchMusic = "music_search";

// Empty without an asset store or without the clip (logged).
std::vector<pw::AudioClipPtr> sceneMusic(eng::World& world, std::string_view name);

}  // namespace app
