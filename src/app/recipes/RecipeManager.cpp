/*
 * Sets up one match's recipes and keeps their buttons in step with the turn and the tutorial.
 * awake claims the shared instance and fills the unset scene parts that later calls rely on;
 * Initialize completes the shared context, loads the templates and subscribes the handlers.
 * CreateRecipe builds recipes around that context and files them under the local or the remote
 * player. The button handlers walk the local list when an event arrives, so a recipe created later
 * needs no subscription of its own.
 */
#include "app/recipes/RecipeManager.h"
#include "app/common/TutorialStepEvents.h"
#include "app/match/MatchContext.h"

#include <algorithm>
#include <cctype>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/Player.h"
#include "app/recipes/RecipeBoardEffects.h"
#include "app/recipes/RecipeButton.h"
#include "app/recipes/RecipeDefaults.h"
#include "app/recipes/RecipeSpine.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

// The pointer is cleared only when it is this object, here as in onDestroy, so a second manager
// going away leaves the first one registered.
RecipeManager::~RecipeManager() {
    if (instance_ == this) instance_ = nullptr;
}

void RecipeManager::awake() {
    // The first manager keeps the instance. A second one logs the error but still goes on to build
    // its own parts.
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        eng::Log::error(
            "Creating a new instance of RecipeManager when an instance already exists!");
    // Static, so the component type is registered once per process and not again by the next
    // match's manager.
    static bool registered = false;
    if (!registered) {
        RecipeSpine::registerType();
        registered = true;
    }
    ensureParts();
}

void RecipeManager::ensureParts() {
    eng::World& w = world();
    auto area = [&](eng::GameObject*& slot, const char* name, eng::GameObject* parent) {
        if (!slot) slot = w.createUIObject(name, parent);
    };
    if (!recipeCanvas) {
        area(recipeCanvas, "RecipeCanvas", &gameObject());
        recipeCanvas->rectTransform()->setSizeDelta({1080, 300});
    }
    // Must exist before the background skeleton below, which is created as its child.
    area(recipeAnimationCanvas, "RecipeAnimationCanvas", &gameObject());
    area(bottomGridCanvas, "BottomGridCanvas", &gameObject());
    if (!recipeBGSkeletonAnim) {
        eng::GameObject* bg = w.createUIObject("RecipeBackground", recipeAnimationCanvas);
        recipeBGSkeletonAnim = bg->addComponent<eng::SkeletonAnimation>();
        recipeBGSkeletonAnim->setSkeletonData(RecipeBackgroundSkeleton());
    }
    if (!screenTintImage) {
        screenTintImage = w.createUIObject("ScreenTint", &gameObject())->addComponent<eng::Image>();
        // Starts out invisible and, with raycasts off, lets touches through to what lies beneath
        // even while it is dark.
        screenTintImage->setColor({0, 0, 0, 0});
        screenTintImage->setRaycastTarget(false);
    }
    auto label = [&](eng::Label*& slot, const char* name) {
        if (slot) return;
        eng::GameObject* object = w.createUIObject(name, &gameObject());
        // Zero width and height keep the label hidden until its scale is raised.
        object->transform().setLocalScale(eng::Vec3{0, 0, 1});
        slot = object->addComponent<eng::Label>();
        slot->setAlignment(eng::Label::Alignment::Center);
    };
    label(nameLabel, "RecipeName");
    label(effectTextLabel, "RecipeEffectText");
    if (!recipeSpinePrefab) recipeSpinePrefab = StandInRecipeSpineTemplate();
}

void RecipeManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
    if (auto* store = world().service<eng::AssetStore>())
        for (const auto& package : recipeAssetBundles_)
            store->unloadPackage(package, true);
    recipeAssetBundles_.clear();
    stopAllRoutines();
}

void RecipeManager::Initialize() {
    // The context holds its own copy, so a change to defaultFPORecipeSprite after this call does
    // not reach the context.
    context_->defaultRecipeSprite = defaultFPORecipeSprite;
    context_->fillDefaults(&world());
    for (const AccountRecipeData& data : recipesToLoad())
        LoadRecipeTemplate(data);
    // A repeated call loads the templates again but stops here, since a second subscription would
    // run each handler twice per event.
    if (initialized_) return;
    initialized_ = true;
    subscribe(Recipe::DisableRecipeButtons, this, &RecipeManager::DisableRecipeButtons);
    subscribe(Recipe::EnableRecipeButtons, this, &RecipeManager::EnableRecipeButtons);
    subscribe(TutorialStepEvents::BeginTutorialStep, this, &RecipeManager::BeginTutorialStep);
    subscribe(TutorialStepEvents::CompleteTutorialStep, this, &RecipeManager::CompleteTutorialStep);
    // The board view asks for the recipes' particle bursts at its cells.
    if (VisualGrid* view = MatchContext::ViewIn(world())) {
        subscribe(view->RecipeEffectRequested,
                  [view](const RecipeEffectAt& at) { RecipeBoardEffects::ShowAt(*view, at); });
    }
}

// CreateRecipe returns null for an unknown id, for example, and that null is handed on to
// setRecipe.
void RecipeManager::Equip(Player& player, const AccountRecipeData& data, int slot, int uses) {
    player.setRecipe(slot, CreateRecipe(&player, data, slot, uses));
}

RecipePtr RecipeManager::CreateRecipe(RecipeOwner* owner, const AccountRecipeData& data, int slot,
                                      int singlePlayerUses) {
    context_->fillDefaults(&world());  // a recipe made before Initialize
    RecipeParts parts;
    parts.record = record(data.ID);
    if (!parts.record) {
        eng::Log::error("[RecipeManager](CreateRecipe) No recipe " + std::to_string(data.ID));
        return nullptr;
    }
    parts.data = data;
    parts.slot = slot;
    parts.owner = owner;
    parts.world = &world();
    parts.buttonTemplate = recipePrefab;
    parts.canvas = recipeCanvas;
    parts.spine = animationFor(data.ID);
    parts.boardFxTemplate = specialBoardFXSpinePrefab;
    parts.singlePlayerUses = singlePlayerUses;
    RecipePtr recipe = Recipe::Create(context_, parts);
    // A null owner counts as remote in the choice below, so the button handlers, which walk the
    // local list, pass its recipe by.
    if (!recipe) return nullptr;
    (owner && owner->IsLocal() ? localPlayerRecipes_ : remotePlayerRecipes_).push_back(recipe);
    return recipe;
}

void RecipeManager::DisableRecipeButtons() {
    for (const RecipePtr& recipe : localPlayerRecipes_)
        if (RecipeButton* button = recipe->RecipeButton()) button->Button()->setInteractable(false);
}

// In single player every local button is switched on, whatever IsActive says. Otherwise a button
// needs both an active recipe and the local player's turn, so an active recipe stays off while the
// opponent plays.
void RecipeManager::EnableRecipeButtons() {
    const bool single = context_->singlePlayer();
    const bool localTurn = context_->turnOwnerIsLocal();
    for (const RecipePtr& recipe : localPlayerRecipes_)
        if (RecipeButton* button = recipe->RecipeButton())
            button->Button()->setInteractable(single || (recipe->IsActive() && localTurn));
}

// The first local button is lifted above the tutorial overlay while the
// recipe step's popup shows, and put back after the step.
void RecipeManager::BeginTutorialStep() {
    if (context_->match.tutorialStep &&
        context_->match.tutorialStep() == TUTORIAL_STEP::GAMEPLAY_RECIPE)
        setTutorialOrder(28);
}

// Looks for another step than BeginTutorialStep does: the order drops to 15 when the event arrives
// while tutorialStep answers FTUE_REWARD_CHECKPOINT_1.
void RecipeManager::CompleteTutorialStep() {
    if (context_->match.tutorialStep &&
        context_->match.tutorialStep() == TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1)
        setTutorialOrder(15);
}

void RecipeManager::setTutorialOrder(int canvasOrder) {
    if (localPlayerRecipes_.empty()) return;
    RecipeButton* button = localPlayerRecipes_.front()->RecipeButton();
    if (!button) return;
    eng::Canvas* canvas = button->gameObject().getComponent<eng::Canvas>();
    // The canvas is added on the first change of order and reused afterwards. It needs override
    // sorting for its order to count apart from the parent canvas.
    if (!canvas) {
        canvas = button->gameObject().addComponent<eng::Canvas>();
        canvas->setOverrideSorting(true);
    }
    canvas->setSortOrder(canvasOrder);
}

}  // namespace app
