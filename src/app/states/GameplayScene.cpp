#include "app/states/GameplayScene.h"

#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/LikeMeterTutorial.h"
#include "app/battle/TurnTimer.h"
#include "app/grid/VirtualGridKinds.h"
#include "app/grid/view/VisualGrid1P.h"
#include "app/grid/view/VisualGridPvp.h"
#include "app/grid/view/VisualGridTutorial.h"
#include "app/match/ScreenPulse.h"
#include "app/recipes/RecipeDefaults.h"
#include "app/recipes/RecipeManager.h"
#include "app/states/GameplayBoardMatch.h"
#include "app/states/GameplayBoardServices.h"
#include "app/ui/ingame/MatchHud.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr eng::Vec2 kRecipeButtonsFromBottom{0, 230};

template <class T>
T* sceneChild(eng::World& world, eng::GameObject* parent, const char* name) {
    return world.createObject(name, parent)->addComponent<T>();
}

template <class Model, class View>
void addBoard(eng::GameObject* object, GameplaySceneParts& parts) {
    parts.board = object->addComponent<Model>();
    parts.boardView = object->addComponent<View>();
    parts.boardMatch = object->addComponent<GameplayBoardMatch>();
    parts.board->SetMatch(parts.boardMatch);
    BoardViewServices& services = object->addComponent<GameplayBoardServices>()->services();
    services.setBoard(parts.board);
    services.setStage(parts.battleManager);
    services.setRecipes(parts.recipeManager);
    parts.boardView->SetServices(&services);
}

eng::Image* screenImage(eng::World& world, eng::GameObject* parent, const char* name,
                        eng::Vec2 size) {
    eng::GameObject* object = world.createUIObject(name, parent);
    object->rectTransform()->setSizeDelta(size);
    auto* image = object->addComponent<eng::Image>();
    image->setRaycastTarget(false);
    return image;
}

eng::Label* recipeCaption(eng::World& world, eng::GameObject* parent, const char* name,
                          eng::Vec2 at, eng::Vec2 size, float fontSize) {
    eng::GameObject* object = world.createUIObject(name, parent);
    object->rectTransform()->setAnchoredPosition(at);
    object->rectTransform()->setSizeDelta(size);
    // Hidden until a firing pops it up.
    object->transform().setLocalScale(eng::Vec3{0, 0, 1});
    auto* label = object->addComponent<eng::Label>();
    label->setFont("title");
    label->setFontSize(fontSize);
    label->setAlignment(eng::Label::Alignment::Center);
    label->setOutline({0.29f, 0.165f, 0.094f, 1}, 6);
    label->setRaycastTarget(false);
    return label;
}

// The firing animations play over the whole match, on the match canvas:
// the darkening tint first, the shared background and each recipe's
// animation above it (both drawn as canvas elements), the recipe's name and
// effect line on top. Wired before the recipe manager wakes, which would
// otherwise make them off any canvas, where nothing draws them.
void addRecipeAnimationLayer(eng::World& world, eng::GameObject* canvas, RecipeManager& recipes) {
    eng::GameObject* layer = world.createUIObject("RecipeAnimationCanvas", canvas);
    layer->rectTransform()->setAnchors({0, 0}, {1, 1});
    layer->rectTransform()->setSizeDelta({0, 0});
    recipes.recipeAnimationCanvas = layer;
    eng::GameObject* tint = world.createUIObject("ScreenTint", layer);
    tint->rectTransform()->setAnchors({0, 0}, {1, 1});
    tint->rectTransform()->setSizeDelta({0, 0});
    recipes.screenTintImage = tint->addComponent<eng::Image>();
    recipes.screenTintImage->setColor({0, 0, 0, 0});
    recipes.screenTintImage->setRaycastTarget(false);
    eng::GameObject* background = world.createUIObject("RecipeBackground", layer);
    recipes.recipeBGSkeletonAnim = background->addComponent<eng::SkeletonAnimation>();
    recipes.recipeBGSkeletonAnim->setSkeletonData(RecipeBackgroundSkeleton());
    background->addComponent<eng::SkeletonGraphic>()->setRaycastTarget(false);
    // The captions on their own layer, above every animation.
    eng::GameObject* captions = world.createUIObject("RecipeCaptions", canvas);
    captions->rectTransform()->setAnchors({0, 0}, {1, 1});
    captions->rectTransform()->setSizeDelta({0, 0});
    recipes.nameLabel = recipeCaption(world, captions, "RecipeName", {0, 300}, {1000, 170}, 110);
    recipes.effectTextLabel =
        recipeCaption(world, captions, "RecipeEffectText", {0, 150}, {980, 150}, 56);
}

}  // namespace

GameplaySceneParts BuildGameplayScene(eng::World& world, eng::GameObject* root,
                                      GameplayBoardKind kind) {
    GameplaySceneParts parts;
    parts.recipeManager = sceneChild<RecipeManager>(world, root, "RecipeManager");
    parts.battleManager = sceneChild<BattleManager>(world, root, "BattleManager");
    parts.turnTimer = sceneChild<TurnTimer>(world, root, "TurnTimer");
    if (kind == GameplayBoardKind::Tutorial)
        parts.likeMeter = sceneChild<LikeMeterTutorial>(world, root, "LikeMeter");
    else if (kind != GameplayBoardKind::SinglePlayer)
        parts.likeMeter = sceneChild<LikeMeter>(world, root, "LikeMeter");

    parts.matchCanvas = world.createUIObject("MatchCanvas", root);
    parts.matchCanvas->addComponent<eng::Canvas>();
    if (kind != GameplayBoardKind::SinglePlayer) {
        // Created first so they draw behind the board; the view fills them.
        parts.localTruckBG = world.createUIObject("LocalPlayerBG", parts.matchCanvas);
        parts.remoteTruckBG = world.createUIObject("RemotePlayerBG", parts.matchCanvas);
    } else {
        // A campaign level has no trucks' cloths: the kitchen behind its board.
        eng::Image* kitchen =
            screenImage(world, parts.matchCanvas, "LevelBoardBG", kGameplayBoardBGSize);
        kitchen->setSprite(std::string(VisualGridPvp::kTruckBackgroundFallback));
    }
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
    if (auto* pvp = dynamic_cast<VisualGridPvp*>(parts.boardView)) {
        auto image = [](eng::GameObject* object) {
            object->rectTransform()->setSizeDelta(kGameplayBoardBGSize);
            auto* i = object->addComponent<eng::Image>();
            i->setRaycastTarget(false);
            return object->rectTransform();
        };
        pvp->SetBackgrounds(image(parts.localTruckBG), image(parts.remoteTruckBG));
        // Over the board: dims it during the other player's turn and behind
        // recipe animations.
        eng::Image* screen =
            screenImage(world, parts.matchCanvas, "RemotePlayScreen", kGameplayRemoteScreenSize);
        screen->setColor({0, 0, 0, 0});
        screen->gameObject().setActive(false);
        pvp->SetRemotePlayScreen(screen);
    }
    // The HUD above the board and the remote-play screen.
    const MatchHudParts hud =
        BuildMatchHud(world, parts.matchCanvas, parts.likeMeter, parts.turnTimer);
    parts.pulse = hud.pulse ? hud.pulse->getComponent<ScreenPulse>() : nullptr;
    // The recipe buttons stand on the HUD's counter under the board, and the
    // recipe animations play over everything of the match; both are drawn
    // with the match canvas.
    if (!parts.recipeManager->recipeCanvas) {
        eng::GameObject* buttons = world.createUIObject("RecipeCanvas", parts.matchCanvas);
        eng::RectTransform* rect = buttons->rectTransform();
        rect->setAnchors({0.5f, 0}, {0.5f, 0});
        rect->setAnchoredPosition(kRecipeButtonsFromBottom);
        rect->setSizeDelta({1080, 300});
        parts.recipeManager->recipeCanvas = buttons;
    }
    if (!parts.recipeManager->recipeAnimationCanvas)
        addRecipeAnimationLayer(world, parts.matchCanvas, *parts.recipeManager);
    return parts;
}

}  // namespace app
