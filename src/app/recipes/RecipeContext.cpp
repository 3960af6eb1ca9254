/*
 * Fills the empty hooks of a recipe's context with defaults that reach the running match through
 * the world, and leaves hooks that are already set alone. Most defaults are small lambdas that
 * look up the view, board, online hub or stage when called and fall back to a harmless result when
 * the lookup gives null. Two things are settled once, during fillDefaults: the effects object and
 * the stage's tween values. The tuning can also be read before the defaults are filled, since its
 * getter has a fallback of its own.
 */
#include "app/common/AppState.h"
#include "app/data/Database.h"
#include "app/data/Tutorial.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/quests/QuestTracker.h"
#include "app/recipes/RecipeEffects.h"
#include "app/recipes/RecipeHooks.h"
#include "app/recipes/RecipeOnline.h"
#include "app/recipes/RecipeStage.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

// Tests the hook for emptiness, so a hook set by the caller before fillDefaults wins and a second
// fill changes nothing.
template <class F, class D>
void orDefault(F& hook, D fallback) {
    if (!hook) hook = std::move(fallback);
}

// Stays silent when the sound channels are not ready, the manifest is absent or it has no clip for
// this field and index; the caller is not told.
void playManifestClip(const std::string& field, int index, float delay) {
    if (!pw::SoundManager::channelsReady()) return;
    pw::SoundManifest* manifest = pw::SoundManifest::Instance();
    if (auto clip = manifest ? manifest->clipByField(field, index) : nullptr)
        pw::SoundManager::sfxController().Play(clip, nullptr, 1, 1, false, delay);
}

// The shipped tuning, or the remote settings' once they have arrived.
const RemoteGameplayData& recipeLocalTuning() {
    // Static, because the function returns a reference and this object must outlive the call.
    static const RemoteGameplayData shipped;
    if (const RemoteSettingsData* settings = Database::RemoteSettingsData())
        return settings->RemoteGameplayData();
    return shipped;
}

}  // namespace

// Callers get a reference, not a copy. A call made after the remote settings arrive can therefore
// give another object than an earlier one.
const RemoteGameplayData& RecipeContext::tuning() const {
    return match.tuning ? match.tuning() : recipeLocalTuning();
}

// A null world is accepted: the lookups then give null and each hook takes its fallback. The
// lambdas keep the bare world pointer, so the filled hooks may be called only while that world
// lives.
void RecipeContext::fillDefaults(const eng::World* world) {
    // Each default asks the world's running match at the time of the call:
    // parts made after the recipes (the board, the stage) are found, parts
    // gone read as none.
    auto viewOf = [world] { return world ? MatchContext::ViewIn(*world) : nullptr; };
    auto boardOf = [world] { return world ? MatchContext::BoardIn(*world) : nullptr; };
    auto onlineOf = [world] { return world ? RecipeOnline::In(*world) : nullptr; };
    auto stageOf = [world] { return world ? RecipeStage::In(*world) : nullptr; };

    orDefault(match.isSinglePlayer, [] { return AppState::isSinglePlayerFlow; });
    // Hands out a plain pointer without ownership, and null when there is no world or no player
    // manager.
    orDefault(match.turnOwner, [world]() -> RecipeOwner* {
        const PlayerManager* players = world ? MatchContext::PlayersIn(*world) : nullptr;
        return players ? players->TurnOwner().get() : nullptr;
    });
    // The return type is spelled out as a reference. A deduced one would be a copy, and the caller
    // would hold a reference to a temporary.
    orDefault(match.tuning, [onlineOf]() -> const RemoteGameplayData& {
        const RecipeOnline* hub = onlineOf();
        return hub ? hub->RemoteGameplayData() : recipeLocalTuning();
    });
    orDefault(match.onlineActive, [onlineOf] {
        const RecipeOnline* hub = onlineOf();
        return hub && hub->IsActive();
    });
    // With no hub the message is dropped and only the warning remains; nothing is kept for sending
    // later.
    orDefault(match.sendMatchState, [onlineOf](int opCode, const std::string& json) {
        if (RecipeOnline* hub = onlineOf())
            hub->SendMatchState(opCode, json);
        else
            eng::Log::warning("[Recipe](OnClick) No online hub to send " + std::to_string(opCode));
    });
    orDefault(match.usedRecipeQuest, [world] {
        if (QuestTracker* quests = world ? world->service<QuestTracker>() : nullptr)
            quests->UsedRecipePvP();
    });
    orDefault(match.tutorialCompleted,
              [](TUTORIAL_STEP step) { return Tutorial::HasCompleted(step); });
    orDefault(match.tutorialStep, [] {
        const Save::PlayerData* player = Database::PlayerData();
        return player ? player->TutorialStep() : TUTORIAL_STEP::SELECT_TRUCK;
    });
    orDefault(match.aspectRatio, [] { return 1080.0f / 1920.0f; });
    orDefault(match.playSound, playManifestClip);
    // Points at the one transition object of PlayerManager instead of copying it, so recipes share
    // it with its other users.
    if (!match.playerTransition) match.playerTransition = &PlayerManager::PlayerTransition;

    orDefault(board.setInputLocked, [viewOf](bool locked) {
        if (VisualGrid* v = viewOf()) v->SetInputLocked(locked);
    });
    // Without a board the fire step cannot wait for an idle one.
    orDefault(board.enqueueRecipe, [viewOf](std::function<void()> step) {
        // Without a view the step runs inside this very call, so the caller's state must be ready
        // before it enqueues.
        if (VisualGrid* v = viewOf())
            v->EnqueueRecipe(std::move(step));
        else
            step();
    });
    orDefault(board.addGridAction, [boardOf](const GridActionPtr& action) {
        if (VirtualGrid* grid = boardOf()) grid->AddGridAction(action);
    });
    // Removal goes by the address of the action, so the caller must pass the same object it added,
    // not an equal one.
    orDefault(board.removeGridAction, [boardOf](const GridActionPtr& action) {
        if (VirtualGrid* grid = boardOf()) grid->RemoveGridAction(action.get());
    });
    orDefault(board.checkIdleActions, [viewOf] {
        if (VisualGrid* v = viewOf()) v->CheckIdleActions();
    });
    orDefault(board.spawnFireText, [viewOf] {
        if (VisualGrid* v = viewOf()) v->SpawnFloatingText({0, 0}, "0", true, eng::Color::white());
    });
    // The done callback runs even without a view; a caller that continues from it would otherwise
    // wait forever.
    orDefault(board.tintBottomScreen, [viewOf](bool on, std::function<void()> done) {
        if (VisualGrid* v = viewOf())
            v->SetTintBottomScreenForRecipe(on, std::move(done));
        else if (done)
            done();
    });

    // The shared pointer owns the default effects and the raw pointer only refers to them. Effects
    // supplied from outside stay owned by whoever supplied them.
    if (!effects) {
        defaultEffects = std::make_shared<RecipeEffects>(RecipeEffects::DefaultHooks(world));
        effects = defaultEffects.get();
    }

    orDefault(stage.avatarPosition, [stageOf] {
        const RecipeStage* s = stageOf();
        return s ? s->CurrentAvatarPosition() : eng::Vec3{};
    });
    // Without a stage the result is false and the eaten callback is dropped, so a caller must look
    // at the result before it waits for bites.
    orDefault(stage.frontCustomerEat, [stageOf](float speed, std::function<void(int)> eaten) {
        RecipeStage* s = stageOf();
        return s && s->FrontCustomerEat(speed, std::move(eaten));
    });
    orDefault(stage.moveHeartToBar, [stageOf](int customer, bool local) {
        if (RecipeStage* s = stageOf()) s->MoveHeartToBarFrom(customer, local);
    });
    orDefault(stage.moveCustomersInLine, [stageOf](bool local, float speed, bool recipeAnimation) {
        if (RecipeStage* s = stageOf()) s->MoveCustomersInLine(local, speed, recipeAnimation);
    });
    // The shake needs both the stage, for the background to move, and the board's scene, which
    // performs it. If either is missing nothing happens.
    orDefault(stage.shakeBackground,
              [stageOf, viewOf](float duration, float magnitude, float damping) {
                  const RecipeStage* s = stageOf();
                  const VisualGrid* v = viewOf();
                  BoardScene* scene = v ? v->Scene() : nullptr;
                  if (s && scene && s->BackgroundParent())
                      scene->Screenshake(s->BackgroundParent(), duration, magnitude, damping);
              });
    // Copied now, unlike the hooks: a stage made later does not change them, and without a stage
    // the values already in the context stay. The button's slide at a turn change reads both.
    if (const RecipeStage* s = stageOf()) {
        stage.turnChangeTweenDuration = s->TurnChangeTween();
        stage.turnChangeTweenCurve = s->TurnChangeTweenCurve();
    }
}

}  // namespace app
