// The game's class-wide state and events: which scene and kind of match is
// current, the online snapshot for a rejoin, the loaded outfit packages and
// the frame and match events. Every area reads and raises these; the
// application root (shell/Main) owns their lifetime and inherits them, so
// `Main::X` and `AppState::X` name the same thing. Never saved.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "app/common/GameStateEnum.h"
#include "app/common/PlayerMode.h"
#include "engine/event.h"
#include "engine/math.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace eng {
class AssetPackage;
}

namespace app {

struct FullStateData;

struct AppState {
    static inline app::GameStateEnum GameStateEnum = app::GameStateEnum::Init;
    static inline app::GameStateEnum PreviousGameStateEnum = app::GameStateEnum::Init;
    static inline app::PlayerMode PlayerMode = app::PlayerMode::None;
    static inline bool isSinglePlayerFlow = false;
    static inline bool IsChallengeFlow = false;
    static inline bool ReconnectUsingAI = false;
    static inline std::array<eng::Color, 4> flagColors{};
    // The running online match's snapshot for a rejoin; null when none arrived.
    static inline std::shared_ptr<const app::FullStateData> FullStateData;
    // Outfit packages now loaded, and each outfit's package path.
    static inline std::map<int, std::shared_ptr<eng::AssetPackage>> outfitAssetBundles;
    static inline std::map<int, std::string> outfitAssetBundlePaths;

    // Unscaled frame time, first in every frame (the framework's tick).
    static inline eng::Event<float>& eventUpdateUnscaledTime = pw::unscaledUpdateEvent();
    static inline eng::Event<float> eventUpdate;  // game-time frame time, second
    static inline eng::Event<> eventUpdateDebug;  // third
    static inline eng::Event<> OnStartGame;
    static inline eng::Event<> OnEndGame;
    static inline eng::Event<> OnSinglePlayerTransitionPlay;
    static inline eng::Event<app::GameStateEnum> OnMainHubLoaded;
};

}  // namespace app
