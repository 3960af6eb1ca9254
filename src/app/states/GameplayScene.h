// What a gameplay scene holds below its root: the recipe controller, the
// battle stage, the move-timer bar, the likes meter (two-player kinds only)
// and the match canvas with the board (its model, the kind's view and the
// match hooks the model reads its players through). The tree is built while
// the root is inactive, so every part wakes with the root in creation order:
// the root first (its turn keeper exists before the board is set up), the
// board view last (it takes the level the level choice left current).
//
// The headless match runner builds the same scene, so what it measures is
// what the game runs.
#pragma once

#include "engine/math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace app {

class BattleManager;
class GameplayBoardMatch;
class LikeMeter;
class RecipeManager;
class ScreenPulse;
class TurnTimer;
class VirtualGrid;
class VisualGrid;

enum class GameplayBoardKind { SinglePlayer, TwoPlayer, Tutorial };

struct GameplaySceneParts {
    RecipeManager* recipeManager = nullptr;
    BattleManager* battleManager = nullptr;
    TurnTimer* turnTimer = nullptr;
    LikeMeter* likeMeter = nullptr;  // none in single player
    ScreenPulse* pulse = nullptr;    // the HUD's danger pulse
    eng::GameObject* matchCanvas = nullptr;
    VirtualGrid* board = nullptr;
    VisualGrid* boardView = nullptr;
    GameplayBoardMatch* boardMatch = nullptr;  // the match as the board sees it
    // Two-player kinds: the trucks' board backgrounds behind the board.
    eng::GameObject* localTruckBG = nullptr;
    eng::GameObject* remoteTruckBG = nullptr;
};

// The board's size on the match canvas.
inline constexpr eng::Vec2 kGameplayBoardSize{1000, 1000};
// The trucks' board backgrounds and the remote-play screen over the board.
inline constexpr eng::Vec2 kGameplayBoardBGSize{1080, 1080};
inline constexpr eng::Vec2 kGameplayRemoteScreenSize{1080, 1200};

GameplaySceneParts BuildGameplayScene(eng::World& world, eng::GameObject* root,
                                      GameplayBoardKind kind);

}  // namespace app
