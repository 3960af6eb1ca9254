// The PvP results root (also after the tutorial match): the match's facts,
// both trucks and both avatars, the winner cheering and the loser clapping.
#include "app/avatar/PlayerSpine.h"
#include "app/battle/TruckSpinePVP.h"
#include "app/data/Database.h"
#include "app/states/GameStateGameplayKinds.h"
#include "app/states/GameStateResults.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace app {

namespace {

// The two positions mirror each other in x, each measured within its own side's parent.
constexpr eng::Vec2 kLocalAvatarPosition{50, -100};
constexpr eng::Vec2 kOpponentAvatarPosition{-50, -100};

void cheerOrClap(PlayerSpine* avatar, bool won) {
    // createAvatar gives null when a parent or the template is missing, so a side without an
    // avatar is passed over here.
    if (!avatar) return;
    if (won)
        avatar->PlayWinCheer();
    else
        avatar->PlayLoseClap();
}

}  // namespace

// Copies the facts first and builds the stage second, all while the gameplay root still exists.
// Without a player manager nothing is set, and both truck ids stay at -1.
void GameStateResultsPvp::Initialize() {
    GameStateGameplay* gameplay = MatchContext::RootIn(world());
    app::PlayerManager* manager = gameplay ? gameplay->PlayerManager() : nullptr;
    if (!manager) {
        eng::Log::error("[GameStateResultsPvp] No finished match to show");
        return;
    }
    // Tested before the PvP kind, so a tutorial takes these fixed values and its manager's coin
    // toss and win are not consulted.
    if (dynamic_cast<GameStateGameplayTutorial*>(gameplay)) {
        // The tutorial match always counts as won.
        localPlayerWonCoinToss_ = true;
        isRematch_ = false;
        isTutorial_ = true;
        playerWonPreviousMatch_ = true;
        playerWonThisMatch_ = true;
    } else {
        // For a gameplay root of neither kind, the previous win and the rematch flag keep their
        // false defaults.
        if (auto* pvp = dynamic_cast<GameStateGameplayPvp*>(gameplay)) {
            playerWonPreviousMatch_ = pvp->PlayerWonPreviousMatch();
            isRematch_ = pvp->IsRematch();
        }
        localPlayerWonCoinToss_ = manager->LocalPlayerWonCoinToss;
        playerWonThisMatch_ = manager->LocalPlayer() && manager->LocalPlayer()->DidWin();
    }
    matchDuration_ = manager->MatchDuration();
    seasoningTypes_ = manager->SeasoningTypes;
    localPlayer_ = manager->LocalPlayer();
    otherPlayer_ = manager->OtherPlayer();
    // Kept as plain numbers because dropsTruckPackage needs them when this root is destroyed. A
    // missing player leaves -1.
    localTruckId_ = localPlayer_ ? localPlayer_->AccountData().Truck.ID : -1;
    opponentTruckId_ = otherPlayer_ ? otherPlayer_->AccountData().Truck.ID : -1;

    if (!showsStage) return;
    if (localPlayer_) stageTruck(*localPlayer_, playerTruckParent);
    if (otherPlayer_) stageTruck(*otherPlayer_, opponentTruckParent);

    localPlayerAvatar = createAvatar(playerTruckParent, kLocalAvatarPosition);
    if (localPlayerAvatar && localPlayer_)
        localPlayerAvatar->SetCustomSkin(localPlayer_->AccountData().PlayerData);
    remotePlayerAvatar = createAvatar(opponentTruckParent, kOpponentAvatarPosition);
    if (remotePlayerAvatar) {
        if (otherPlayer_) remotePlayerAvatar->SetCustomSkin(otherPlayer_->AccountData().PlayerData);
        eng::Transform& t = remotePlayerAvatar->transform();
        eng::Vec3 scale = t.localScale();
        // Flips the sign instead of setting -1, so the template's own size survives: a scale of
        // 0.8 becomes -0.8.
        scale.x = -scale.x;
        t.setLocalScale(scale);
    }

    // The verdict comes from the current Instance, which is the first root when two exist. With no
    // Instance the local side counts as lost.
    GameStateResults* shown = GameStateResults::Instance();
    const bool localWon = shown && (shown->PlayerWonThisMatch() || shown->IsTutorial());
    cheerOrClap(localPlayerAvatar, localWon);
    // The opposite of the local verdict, so with both avatars present exactly one cheers.
    cheerOrClap(remotePlayerAvatar, !localWon);
}

void GameStateResultsPvp::stageTruck(const Player& player, eng::RectTransform* parent) {
    // Silent because Initialize passes the same parent to createAvatar afterwards, and that logs
    // its absence.
    if (!parent) return;
    const AccountTruckData& owned = player.AccountData().Truck;
    // The account holds the player's own id and tier, while the record looked up here supplies the
    // template and the recipe sprites. Without a database the truck counts as unknown.
    const TruckData* truck =
        world().service<Database>() ? Database::Trucks().get(owned.ID) : nullptr;
    if (!truck) {
        eng::Log::warning("[GameStateResultsPvp] Unknown truck " + std::to_string(owned.ID));
        return;
    }
    std::shared_ptr<const eng::Template> figure = truckTemplate(*truck);
    if (!figure) return;
    // Comes before instantiate so that the TruckSpinePVP component is known when the template is
    // built and can be found on the object below.
    TruckSpinePVP::registerType();
    eng::GameObject* object = eng::instantiate(world(), *figure, &parent->gameObject());
    TruckSpinePVP* spine = object ? object->getComponent<TruckSpinePVP>() : nullptr;
    if (!spine) {
        eng::Log::error("[GameStateResultsPvp] The template of truck " + std::to_string(owned.ID) +
                        " has no TruckSpinePVP; it is left out");
        // Removes the object already placed under the parent, so no truck without its tier and
        // recipes is left on the stage.
        if (object) world().destroy(object);
        return;
    }
    spine->SetTier(owned.Tier, true);
    spine->SetRecipeSprites(*truck);
    // Replaces whatever scale the template brought, so each truck stands at the size its parent
    // gives it.
    object->transform().setLocalScale(eng::Vec3::one());
}

// Virtual, so a derived root can supply another template; a null result makes stageTruck leave the
// truck out.
std::shared_ptr<const eng::Template> GameStateResultsPvp::truckTemplate(const TruckData& truck) {
    eng::AssetStore* store = world().service<eng::AssetStore>();
    if (!store) {
        eng::Log::error("[GameStateResultsPvp] No asset store: truck " + std::to_string(truck.id) +
                        " is left out");
        return nullptr;
    }
    return truck.LoadAndGetTruckSpineAsset(*store);
}

// With local truck 3 and opponent truck 7, a first match keeps both and drops the rest, while a
// rematch keeps 3 and drops 7. When both players have the same truck the first test wins, so it
// stays even after a rematch.
bool GameStateResultsPvp::dropsTruckPackage(const TruckData& truck) const {
    if (truck.id == localTruckId_) return false;
    return isRematch_ || truck.id != opponentTruckId_;
}

}  // namespace app
