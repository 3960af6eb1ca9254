#include "app/battle/BattleManager.h"
#include "app/common/AppState.h"
#include "app/data/Database.h"
#include "app/data/Tutorial.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/recipes/RecipeEffects.h"
#include "app/recipes/RecipeHooks.h"
#include "app/states/GameStateGameplay.h"
#include "engine/log.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

template <class F, class D>
void orDefault(F& hook, D fallback) {
    if (!hook) hook = std::move(fallback);
}

void playManifestClip(const std::string& field, int index, float delay) {
    if (!pw::SoundManager::channelsReady()) return;
    pw::SoundManifest* manifest = pw::SoundManifest::Instance();
    if (auto clip = manifest ? manifest->clipByField(field, index) : nullptr)
        pw::SoundManager::sfxController().Play(clip, nullptr, 1, 1, false, delay);
}

}  // namespace

const RemoteGameplayData& RecipeContext::tuning() const {
    return match.tuning ? match.tuning() : NetworkHub::CurrentRemoteGameplayData();
}

void RecipeContext::fillDefaults() {
    orDefault(match.isSinglePlayer, [] { return AppState::isSinglePlayerFlow; });
    // The running match's turn keeper, hub and tuning at the time of the call.
    orDefault(match.turnOwner, []() -> RecipeOwner* {
        const PlayerManager* players = PlayerManager::Current();
        return players ? players->TurnOwner().get() : nullptr;
    });
    orDefault(match.tuning, []() -> const RemoteGameplayData& {
        return NetworkHub::CurrentRemoteGameplayData();
    });
    orDefault(match.onlineActive, [] { return NetworkHub::IsActiveNow(); });
    orDefault(match.sendMatchState, [](int opCode, const std::string& json) {
        if (NetworkHub* hub = NetworkHub::Instance())
            hub->SendMatchState(opCode, json);
        else
            eng::Log::warning("[Recipe](OnClick) No online hub to send " + std::to_string(opCode));
    });
    orDefault(match.usedRecipeQuest, [] {});
    orDefault(match.tutorialCompleted,
              [](TUTORIAL_STEP step) { return Tutorial::HasCompleted(step); });
    orDefault(match.tutorialStep, [] {
        const Save::PlayerData* player = Database::PlayerData();
        return player ? player->TutorialStep() : TUTORIAL_STEP::SELECT_TRUCK;
    });
    orDefault(match.aspectRatio, [] { return 1080.0f / 1920.0f; });
    orDefault(match.playSound, playManifestClip);
    if (!match.playerTransition) match.playerTransition = &PlayerManager::PlayerTransition;

    // The scene's board when there is one at the time of the call.
    orDefault(board.setInputLocked, [](bool locked) {
        if (VisualGrid* view = VisualGrid::Instance()) view->SetInputLocked(locked);
    });
    // Without a board the fire step cannot wait for an idle one.
    orDefault(board.enqueueRecipe, [](std::function<void()> step) {
        if (VisualGrid* view = VisualGrid::Instance())
            view->EnqueueRecipe(std::move(step));
        else
            step();
    });
    orDefault(board.addGridAction, [](const GridActionPtr& action) {
        if (VirtualGrid* grid = VirtualGrid::Instance()) grid->AddGridAction(action);
    });
    orDefault(board.removeGridAction, [](const GridActionPtr& action) {
        if (VirtualGrid* grid = VirtualGrid::Instance()) grid->RemoveGridAction(action.get());
    });
    orDefault(board.checkIdleActions, [] {
        if (VisualGrid* view = VisualGrid::Instance()) view->CheckIdleActions();
    });
    orDefault(board.spawnFireText, [] {
        if (VisualGrid* view = VisualGrid::Instance())
            view->SpawnFloatingText({0, 0}, "0", true, eng::Color::white());
    });
    orDefault(board.tintBottomScreen, [](bool on, std::function<void()> done) {
        if (VisualGrid* view = VisualGrid::Instance())
            view->SetTintBottomScreenForRecipe(on, std::move(done));
        else if (done)
            done();
    });

    if (!effects) effects = &RecipeEffects::Shared();

    // The scene's battle stage at the time of the call.
    orDefault(stage.avatarPosition, [] {
        const BattleManager* battle = BattleManager::Instance();
        return battle ? battle->CurrentAvatarPosition() : eng::Vec3{};
    });
    orDefault(stage.frontCustomerEat, [](float speed, std::function<void(int)> eaten) {
        BattleManager* battle = BattleManager::Instance();
        return battle && battle->FrontCustomerEat(speed, std::move(eaten));
    });
    orDefault(stage.moveHeartToBar, [](int customer, bool local) {
        if (BattleManager* battle = BattleManager::Instance())
            battle->MoveHeartToBar(battle->CustomerById(customer), local);
    });
    orDefault(stage.moveCustomersInLine, [](bool local, float speed, bool recipeAnimation) {
        if (BattleManager* battle = BattleManager::Instance())
            battle->MoveCustomersInLine(local, speed, recipeAnimation);
    });
    orDefault(stage.shakeBackground, [](float duration, float magnitude, float damping) {
        const BattleManager* battle = BattleManager::Instance();
        GameStateGameplay* root = GameStateGameplay::Instance();
        if (battle && root && battle->BackgroundParent())
            root->Screenshake(battle->BackgroundParent(), duration, magnitude, damping);
    });
    if (const BattleManager* battle = BattleManager::Instance()) {
        stage.turnChangeTweenDuration = battle->TurnChangeTweenDuration;
        stage.turnChangeTweenCurve = battle->TurnChangeTweenCurve();
    }
}

}  // namespace app
