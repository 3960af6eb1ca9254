// The single-player results root: the city's background, the avatar
// dropping in from above, and the avatar cheering when the level's
// objectives were met.
#include <string>

#include "app/avatar/PlayerSpine.h"
#include "app/data/TruckData.h"
#include "app/shell/Main.h"
#include "app/states/GameStateGameplay.h"
#include "app/states/GameStateResults.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace app {

namespace {

// Given to createAvatar as the anchored position; the drop then ends at the local position that
// results from it.
constexpr eng::Vec2 kAvatarPosition{50, -100};
constexpr int kCampaignTruckIdsAbove = 100;

}  // namespace

// Stages the avatar before Initialize, which finds it ready to take the player's skin and the
// closing animation.
void GameStateResults1p::awake() {
    GameStateResults::awake();
    if (!showsStage) return;
    playBackground();
    localPlayerAvatar = createAvatar(playerTruckParent, kAvatarPosition);
    if (!localPlayerAvatar) return;
    eng::Transform& t = localPlayerAvatar->transform();
    const eng::Vec3 rest = t.localPosition();
    // Must come before the tween starts, since tweenPosition takes the current position as its
    // start. A rest height of -100 begins the drop at 3900 and returns to -100 in 1.2 seconds.
    t.setLocalPosition({rest.x, rest.y + kDropHeight, rest.z});
    // A scene without a curve gets a plain linear drop rather than none.
    const eng::AnimationCurve* curve = playerCurve.length() > 0 ? &playerCurve : nullptr;
    startRoutine(
        tweenPosition(&localPlayerAvatar->gameObject(), rest.xy(), kDropSeconds, curve, nullptr));
}

void GameStateResults1p::playBackground() {
    if (!backgroundAnim || !backgroundAnim->valid()) {
        eng::Log::warning("[GameStateResults1p] No background animation was set with the scene");
        return;
    }
    const std::string name =
        "transition_" + std::to_string(Main::DetermineSinglePlayerTransition());
    // The entrance plays once, and the looping idle is queued behind it on the same track, so it
    // does not cut the entrance short.
    backgroundAnim->state().setAnimation(0, name + "_in", false);
    backgroundAnim->state().addAnimation(0, name + "_idle", true, 0);
    // Slot names count from 1 and colours from 0: flag_1 takes flagColors[0] and flag_4 takes
    // flagColors[3]. A background without one of the slots just leaves that flag out.
    for (int i = 0; i < 4; ++i)
        if (eng::Slot* flag = backgroundAnim->skeleton().findSlot("flag_" + std::to_string(i + 1)))
            flag->color = Main::flagColors[static_cast<std::size_t>(i)];
}

// Reads the match from the gameplay root, so it has to run while that root still exists. Without a
// player manager the facts keep their defaults and the avatar stays idle.
void GameStateResults1p::Initialize() {
    GameStateGameplay* gameplay = MatchContext::RootIn(world());
    app::PlayerManager* manager = gameplay ? gameplay->PlayerManager() : nullptr;
    if (!manager) {
        eng::Log::error("[GameStateResults1p] No finished level to show");
        return;
    }
    localPlayer_ = manager->LocalPlayer();
    otherPlayer_ = manager->OtherPlayer();
    if (localPlayerAvatar && localPlayer_)
        localPlayerAvatar->SetCustomSkin(localPlayer_->AccountData().PlayerData);
    playerWonThisMatch_ = localPlayer_ && localPlayer_->DidWin();
    seasoningTypes_ = manager->SeasoningTypes;
    // Placed after the facts are copied, so a scene without a stage still has them.
    if (!localPlayerAvatar) return;
    // Asks the score about the level, not playerWonThisMatch_, which comes from DidWin; the cheer
    // follows the level's own result.
    if (localPlayer_ && localPlayer_->Score().DidWinSinglePlayerLevel())
        localPlayerAvatar->PlayWinCheer();
    else
        localPlayerAvatar->PlayLoseClap();
}

bool GameStateResults1p::dropsTruckPackage(const TruckData& truck) const {
    // The bound itself is kept: truck 100 stays loaded and truck 101 goes.
    return truck.id > kCampaignTruckIdsAbove;
}

}  // namespace app
