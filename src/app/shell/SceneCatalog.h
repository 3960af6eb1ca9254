// Every scene of the game and what its builder creates, in one place:
//   "init"               the persistent start: database (the one already
//                        made, else a new one; with its manifests when an
//                        asset store is attached), the scheduler, main-thread action
//                        queue, attribution callbacks, the transition
//                        manager (curves when a store is attached), the interface root
//                        (canvas and event system), the screen registry and
//                        last the application object (Main, with the
//                        touch-swipe control)
//   "hub"                GameStateHub
//   "gameplay-pvp"       GameStateGameplayPvp     } each with its recipe,
//   "gameplay-tutorial"  GameStateGameplayTutorial} battle and timer
//   "gameplay-1p"        GameStateGameplay1p      } controllers (+ meter/panel)
//   "results-pvp"        GameStateResultsPvp
//   "results-1p"         GameStateResults1p
// Content scenes hold only their root and its controllers for now; their
// stages and HUDs are added to these builders as they are made.
#pragma once

#include <array>
#include <string_view>

namespace eng {
class SceneManager;
}

namespace app {

class SceneCatalog {
public:
    static constexpr std::string_view kInit = "init";
    static constexpr std::string_view kHub = "hub";
    static constexpr std::string_view kGameplayPvp = "gameplay-pvp";
    static constexpr std::string_view kGameplayTutorial = "gameplay-tutorial";
    static constexpr std::string_view kGameplay1p = "gameplay-1p";
    static constexpr std::string_view kResultsPvp = "results-pvp";
    static constexpr std::string_view kResults1p = "results-1p";
    static constexpr std::array<std::string_view, 7> kAll = {
        kInit, kHub, kGameplayPvp, kGameplayTutorial, kGameplay1p, kResultsPvp, kResults1p};

    // Registers every builder above (again: replaces them).
    static void registerScenes(eng::SceneManager& scenes);
};

}  // namespace app
