/*
 * Presents the two matched players and moves on to the match after a fixed time. start fills in
 * names, portraits or chefs, background and trucks, offsets the two frames and schedules the
 * timer, while update slides the frames home. The opponent's data is read from the matchmaking
 * screen's OtherPlayer, which may be null; the opponent's parts are then left out. A picture of
 * the opponent can arrive later from the network and take the chef's place. The gone_ flag keeps
 * the flow from being dispatched twice or after destruction.
 */
#include "app/ui/matchmaking/ScreenPvpConnectSuccess.h"

#include <algorithm>
#include <tuple>

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/online/MatchProfile.h"
#include "app/data/save/PlayerData.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookPictures.h"
#include "app/network/GameServer.h"
#include "app/network/NetworkHub.h"
#include "app/network/SessionCall.h"
#include "app/ui/ScreenRigs.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/matchmaking/MatchTrucks.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "engine/assets/template.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/scheduling/Scheduling.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenPvpConnectSuccess::start() {
    pw::Screen::start();
    const PlayerPtr& other = ScreenPvpMatchmaking::OtherPlayer;
    const std::string otherName = other ? other->AccountData().Name : std::string();
    // The server's public name is the fallback; the Facebook name replaces it only while logged in
    // and when it is not empty.
    std::string localName = GameServer::PublicName;
    if (FacebookAccount::IsLoggedIn() && !FacebookAccount::PlayerName.empty())
        localName = FacebookAccount::PlayerName;
    if (otherPlayerText) otherPlayerText->setText(otherName);
    if (localPlayerText) localPlayerText->setText(localName);
    // Used once and then emptied. This picture lasts only if the opponent's chef cannot be built,
    // because makeAvatar below swaps the portrait for the badge.
    if (!OpponentProfileSprite.empty()) {
        if (otherPortrait) otherPortrait->setSprite(OpponentProfileSprite);
        OpponentProfileSprite.clear();
    }
    // A Facebook picture stands in the frame; without one, the chef does.
    const std::string ownPicture = FacebookAccount::ProfilePictureSprite();
    // The chef is also the fallback when there is a picture but no portrait to hold it; without
    // save data neither is placed.
    if (!ownPicture.empty() && playerPortrait)
        playerPortrait->setSprite(ownPicture);
    else if (const Save::PlayerData* save = Database::PlayerData())
        playerAvatar_ =
            makeAvatar(playerAvatarParent, playerPortrait, MatchProfile::Look(*save), false);
    if (other) {
        const AccountPlayerData& look = other->AccountData().PlayerData;
        otherAvatar_ = makeAvatar(otherAvatarParent, otherPortrait, look, true);
        eng::Log::info(std::string("[ScreenPvpConnectSuccess] The other chef: ") +
                       (look.FlagIsMale ? "male" : "female") + ", skin " +
                       std::to_string(look.AvatarSkinColorID) + ", face " +
                       std::to_string(look.AvatarFaceAccessoryID) + ", shirt " +
                       std::to_string(look.AvatarShirtStyleID) + ", outfit " +
                       std::to_string(look.OutfitID));
    }
    // Without an active network nothing is asked for, and what was set above stays.
    if (other && NetworkHub::IsActiveNow()) fetchOpponentPicture(other->AccountData().UserID);
    playBackground();
    placeTrucks();
    // Stores each frame's resting x, then shifts the two by the same distance in opposite
    // directions. Setting frameTime_ to 0 is what starts the slide in update, and it happens only
    // if at least one frame exists.
    for (auto [frame, x, from] : {std::tuple{playerFrame, &playerFrameX_, -kFrameSlide},
                                  std::tuple{opponentFrame, &opponentFrameX_, kFrameSlide}})
        if (eng::RectTransform* rect = frame ? frame->rectTransform() : nullptr) {
            *x = rect->anchoredPosition().x;
            rect->setAnchoredPosition({*x + from, rect->anchoredPosition().y});
            frameTime_ = 0;
        }
    eng::Log::info("[ScreenPvpConnectSuccess] " + localName + " versus " + otherName +
                   " at frame " + std::to_string(world().time().frameCount));
    auto timer = pw::scheduling::Timer::Schedule(TIMER_DURATION_GAMEPLAY, TIMER_KEY_GAMEPLAY,
                                                 pw::scheduling::ScheduleType::RemoveWhenFinished);
    // The callback holds a bare this, which is why onDestroy has to cancel the timer.
    if (timer) timer->Then([this] { GoToGameplay(); });
}

// The other phone's profile carries no picture: its Facebook picture is
// looked up by its server account, and replaces its chef when it comes.
void ScreenPvpConnectSuccess::fetchOpponentPicture(const std::string& userId) {
    if (userId.empty() || !FacebookAccount::IsLoggedIn()) return;
    // The answers can come after the screen is gone, so the callbacks hold this reference and
    // check it each time instead of capturing this.
    eng::Ref<ScreenPvpConnectSuccess> self(this);
    withSession(
        [self, userId](platform::GameServerClient& client, const platform::GameSession& session) {
            client.getUsers(session, {userId}, [self, userId](platform::UsersResult users) {
                ScreenPvpConnectSuccess* screen = self.get();
                if (!screen || !users.ok) return;
                // Only the account that was asked for counts, and only if it has a Facebook id;
                // otherwise the chef stays.
                for (const platform::UserInfo& user : users.users)
                    if (user.id == userId && !user.facebookId.empty())
                        FacebookPictures::Fetch(screen->world(), user.facebookId,
                                                [self](eng::PictureHandle picture) {
                                                    if (ScreenPvpConnectSuccess* s = self.get())
                                                        s->ShowOpponentPicture(picture);
                                                });
            });
        },
        [](const std::string& why) {
            eng::Log::info("[ScreenPvpConnectSuccess] No opponent picture: " + why);
        });
}

// An empty handle or a missing portrait returns before anything changes, so the chef is removed
// only when a picture takes its place.
void ScreenPvpConnectSuccess::ShowOpponentPicture(const eng::PictureHandle& picture) {
    if (!picture || !otherPortrait) return;
    otherPortrait->setSprite(picture.name());
    if (otherAvatar_) {
        world().destroy(&otherAvatar_->gameObject());
        // Cleared so that a second picture does not destroy the same avatar again.
        otherAvatar_ = nullptr;
    }
    eng::Log::info("[ScreenPvpConnectSuccess] The opponent's picture is shown");
}

void ScreenPvpConnectSuccess::playBackground() {
    for (auto [graphic, half] :
         {std::pair{topBackgroundGraphic, "top"}, std::pair{bottomBackgroundGraphic, "bottom"}}) {
        // Each half is checked by itself, so one without a usable skeleton does not keep the other
        // from playing.
        if (!graphic || !graphic->valid()) continue;
        const std::string name = std::string("matchmaking_") + half;
        // The top half plays matchmaking_top_in once and then loops matchmaking_top_idle, queued
        // behind it on the same track; the bottom half does the same with its own names. The rig
        // must therefore hold animations named this way.
        graphic->state().setAnimation(0, name + "_in", false);
        graphic->state().addAnimation(0, name + "_idle", true, 0);
    }
}

void ScreenPvpConnectSuccess::placeTrucks() {
    // Placed before the opponent is looked at, so the player's truck appears even when there is
    // none.
    placePlayerTruck(world(), playerTruckParent);
    const PlayerPtr& other = ScreenPvpMatchmaking::OtherPlayer;
    if (!other) return;
    const AccountTruckData& truck = other->AccountData().Truck;
    // A truck the game does not know stays off the screen; the rest goes on.
    if (!placeMatchTruck(world(), opponentTruckParent, truck.ID, truck.Tier, true))
        eng::Log::info("[ScreenPvpConnectSuccess] No truck " + std::to_string(truck.ID) +
                       " to show for the opponent");
}

// The frames come back to their places, easing out.
void ScreenPvpConnectSuccess::update() {
    // A negative time means that no slide is running.
    if (frameTime_ < 0) return;
    frameTime_ += world().time().deltaTime;
    const float t = std::min(1.0f, frameTime_ / kFrameSlideSeconds);
    // Cubic ease-out: halfway through, t = 0.5 gives p = 1 - 0.125 = 0.875, so an eighth of the
    // offset is left. At t = 1 the offset is zero and the frames stand exactly at their stored x.
    const float p = 1 - (1 - t) * (1 - t) * (1 - t);
    for (auto [frame, x, from] : {std::tuple{playerFrame, playerFrameX_, -kFrameSlide},
                                  std::tuple{opponentFrame, opponentFrameX_, kFrameSlide}})
        if (eng::RectTransform* rect = frame ? frame->rectTransform() : nullptr)
            rect->setAnchoredPosition({x + from * (1 - p), rect->anchoredPosition().y});
    if (t >= 1) frameTime_ = -1;
}

// Returns null with the portrait untouched when the parent, the prefab or its PlayerSpine
// component is missing, so a picture set earlier stays visible. The avatar belongs to the object
// placed under the parent; callers keep only a pointer to it.
PlayerSpine* ScreenPvpConnectSuccess::makeAvatar(eng::GameObject* parent, eng::Image* portrait,
                                                 const AccountPlayerData& look, bool mirrored) {
    const auto& prefab = AvatarPackages::AvatarPrefab();
    if (!parent || !prefab) return nullptr;
    PlayerSpine::registerType();
    eng::GameObject* object = eng::instantiate(world(), *prefab, parent);
    PlayerSpine* avatar = object ? object->getComponent<PlayerSpine>() : nullptr;
    if (!avatar) {
        if (object) world().destroy(object);
        return nullptr;
    }
    // The shared rig is given only to an avatar that brought none, and before the skin and the
    // idle animation, which both work on the skeleton.
    if (auto rig = AvatarPackages::AvatarRig(); rig && !avatar->HasRig())
        avatar->SetSkeletonData(rig);
    avatar->SetCustomSkin(look);
    avatar->PlayPlayerIdle();
    constexpr float kVersusAvatarScale = 0.7f;
    // Mirroring flips x alone: the opponent's scale is -0.7 by 0.7, so the two chefs face each
    // other at the same size.
    object->transform().setLocalScale(
        {mirrored ? -kVersusAvatarScale : kVersusAvatarScale, kVersusAvatarScale, 1});
    // The chef stands in the frame in place of the picture.
    if (portrait) portrait->setSprite("ui/badge");
    return avatar;
}

void ScreenPvpConnectSuccess::GoToGameplay() {
    if (gone_) return;
    // Set before the dispatch, so that a call made while the flow is changing returns at once.
    gone_ = true;
    CancelTimers();
    ConstantsEvent::dispatchFlow(FLOW::MATCHMAKING_TO_GAMEPLAY);
}

void ScreenPvpConnectSuccess::CancelTimers() {
    pw::scheduling::SchedulingManager::Cancel(TIMER_KEY_GAMEPLAY);
}

void ScreenPvpConnectSuccess::onDestroy() {
    // Set before the timer is cancelled and the base class cleans up, so a late GoToGameplay does
    // nothing.
    gone_ = true;
    CancelTimers();
    pw::Screen::onDestroy();
}

void ScreenPvpConnectSuccess::registerType() {
    pw::ScreenTypes::add<ScreenPvpConnectSuccess>(
        "ScreenPvpConnectSuccess",
        [](ScreenPvpConnectSuccess& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "localPlayerText", s.localPlayerText);
            bindRef(ctx, f, "otherPlayerText", s.otherPlayerText);
            bindRef(ctx, f, "playerPortrait", s.playerPortrait);
            bindRef(ctx, f, "otherPortrait", s.otherPortrait);
            bindRef(ctx, f, "playerAvatarParent", s.playerAvatarParent);
            bindRef(ctx, f, "otherAvatarParent", s.otherAvatarParent);
            bindRef(ctx, f, "topBackgroundGraphic", s.topBackgroundGraphic);
            bindRef(ctx, f, "bottomBackgroundGraphic", s.bottomBackgroundGraphic);
            const std::string rig = eng::jsonString(f, "backgroundSkeleton");
            if (!rig.empty()) {
                // Both halves share one rig, looked up in the package of this screen's id.
                std::shared_ptr<const eng::SkeletonData> data =
                    ScreenPackageRig(ctx.world(), s.id, rig);
                // Handed out after the build, when the references to the two graphics are in
                // place. The rig is captured by value, which keeps it alive until then; a half the
                // template lacks is passed over.
                ctx.afterBuild([&s, data] {
                    for (eng::SkeletonAnimation* half :
                         {s.topBackgroundGraphic, s.bottomBackgroundGraphic})
                        if (half && data) half->setSkeletonData(data);
                });
            }
            bindRef(ctx, f, "playerTruckParent", s.playerTruckParent);
            bindRef(ctx, f, "opponentTruckParent", s.opponentTruckParent);
            bindRef(ctx, f, "playerFrame", s.playerFrame);
            bindRef(ctx, f, "opponentFrame", s.opponentFrame);
        });
}

}  // namespace app
