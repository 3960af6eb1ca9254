#include "app/states/GameplayScene.h"

#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/MatchHud.h"
#include "app/battle/TurnTimer.h"
#include "app/grid/VirtualGridKinds.h"
#include "app/grid/view/VisualGrid1P.h"
#include "app/grid/view/VisualGridPvp.h"
#include "app/grid/view/VisualGridTutorial.h"
#include "app/recipes/RecipeManager.h"
#include "app/states/GameplayBoardMatch.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace app {

namespace {

template <class T>
T* child(eng::World& world, eng::GameObject* parent, const char* name) {
    return world.createObject(name, parent)->addComponent<T>();
}

template <class Model, class View>
void addBoard(eng::GameObject* object, GameplaySceneParts& parts) {
    parts.board = object->addComponent<Model>();
    parts.boardView = object->addComponent<View>();
    parts.boardMatch = object->addComponent<GameplayBoardMatch>();
    parts.board->SetMatch(parts.boardMatch);
}

}  // namespace

GameplaySceneParts BuildGameplayScene(eng::World& world, eng::GameObject* root,
                                      GameplayBoardKind kind) {
    GameplaySceneParts parts;
    parts.recipeManager = child<RecipeManager>(world, root, "RecipeManager");
    parts.battleManager = child<BattleManager>(world, root, "BattleManager");
    parts.turnTimer = child<TurnTimer>(world, root, "TurnTimer");
    if (kind != GameplayBoardKind::SinglePlayer)
        parts.likeMeter = child<LikeMeter>(world, root, "LikeMeter");

    parts.matchCanvas = world.createUIObject("MatchCanvas", root);
    parts.matchCanvas->addComponent<eng::Canvas>();
    eng::GameObject* board = world.createUIObject("Board", parts.matchCanvas);
    board->rectTransform()->setSizeDelta(kGameplayBoardSize);
    switch (kind) {
        case GameplayBoardKind::SinglePlayer:
            addBoard<VirtualGrid1P, VisualGrid1P>(board, parts);
            break;
        case GameplayBoardKind::TwoPlayer:
            addBoard<VirtualGridPvp, VisualGridPvp>(board, parts);
            break;
        case GameplayBoardKind::Tutorial:
            addBoard<VirtualGridTutorial, VisualGridTutorial>(board, parts);
            break;
    }
    // Floating scores and the end-of-match banner sit above the board.
    parts.boardView->SetMatchCanvas(&parts.matchCanvas->transform());
    BuildMatchHud(world, parts.matchCanvas, parts.likeMeter, parts.turnTimer);
    return parts;
}

}  // namespace app
