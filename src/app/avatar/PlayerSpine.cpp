/*
 * Plays the avatar's animations and runs its serve on the battle stage. PlayServeCustomerStart
 * lets food onto the tray, SetFoodAttachment fills the plate slots in order, and PlayServeCustomer
 * closes the tray and starts both the avatar's serve and the customer's bite. These two end
 * separately: the serve clears the serving flag and restores the speed, while the bite empties the
 * tray and calls the caller's callback.
 */
#include "app/avatar/PlayerSpine.h"

#include <algorithm>

#include "app/battle/CustomerSpine.h"
#include "engine/assets/component_registry.h"
#include "engine/skeleton/skeleton_animation.h"

namespace app {

namespace {

// The blink has its own track, so it loops over the body's animation and can be stopped alone.
constexpr int kBodyTrack = 0;
constexpr int kBlinkTrack = 1;
// In filling order: the first food goes to the first slot.
constexpr const char* kPlateSlots[PlayerSpine::kPlateSize] = {"food_tiles", "food_tiles2",
                                                              "food_tiles3", "food_tiles4"};

const char* plateAttachment(TileType type) {
    switch (type) {
        case TileType::TileDairy:
            return "tile_yellow";
        case TileType::TileMeat:
            return "tile_red";
        case TileType::TileGrain:
            return "tile_brown";
        case TileType::TileVeg:
            return "tile_green";
        case TileType::TileCandy:
            return "tile_pink";
        default:
            return nullptr;
    }
}

}  // namespace

void PlayerSpine::registerType() {
    // Registration is asked for at each load of the avatar data, so a repeat must do nothing.
    if (!eng::ComponentRegistry::contains("PlayerSpine"))
        eng::ComponentRegistry::add<PlayerSpine>("PlayerSpine");
}

void PlayerSpine::play(const char* name, bool loop) {
    // Recorded even without a rig, so that SetupSkin can start it once a rig is there.
    animation_ = name;
    if (HasRig()) skeletonAnim_->state().setAnimation(kBodyTrack, name, loop);
}

void PlayerSpine::playBlink(bool on) {
    if (!HasRig()) return;
    if (on)
        skeletonAnim_->state().setAnimation(kBlinkTrack, kBlink, true);
    else
        skeletonAnim_->state().clearTrack(kBlinkTrack);
}

void PlayerSpine::PlayPlayerIdle() {
    playBlink(true);
    play(kIdle, true);
}

void PlayerSpine::PlayWinCheer() {
    playBlink(false);
    play(kWinCheer, true);
}

void PlayerSpine::PlayLoseClap() {
    playBlink(true);
    play(kLoseClap, true);
}

void PlayerSpine::PlayServeCustomerStart() {
    flagServing_ = true;
    flagCanAddFood_ = true;
    playBlink(true);
    play(kHoldIn, false);
    if (HasRig()) skeletonAnim_->state().addAnimation(kBodyTrack, kHoldIdle, true, 0);
}

void PlayerSpine::PlayServeCustomer(CustomerSpine* customer, std::function<void()> done,
                                    float speed) {
    flagCanAddFood_ = false;
    playBlink(true);
    // This speed covers the whole skeleton, blink included, until onServeDone sets it back to 1.
    if (skeletonAnim_) skeletonAnim_->timeScale = speed;
    play(kServe, false);
    eng::TrackEntry* serve = HasRig() ? skeletonAnim_->state().getCurrent(kBodyTrack) : nullptr;
    // If the serve is not what the body track now plays, no completion would arrive to clear the
    // serving flag, so it is cleared at once.
    if (serve && serve->animationName() == kServe) {
        serve->onComplete.add([self = eng::Ref<PlayerSpine>(this)](eng::TrackEntry&) {
            if (self) self->onServeDone();
        });
        skeletonAnim_->state().addAnimation(kBodyTrack, kIdle, true, 0);
    } else {
        onServeDone();
    }
    eng::TrackEntry* bite = customer ? customer->PlayEat(speed) : nullptr;
    if (!bite) {
        // No rig to time the bite: the serve completes now.
        ClearFoodAttachments();
        if (done) done();
        return;
    }
    bite->onEvent.add(
        [self = eng::Ref<PlayerSpine>(this)](eng::TrackEntry&, const eng::AnimationEvent& e) {
            if (self && e.name == kBiteEvent) self->ClearFoodAttachments();
        });
    // Clears the tray again in case the bite sent no event; after an event the plate count is 0
    // and the call does nothing. The callback runs even if the avatar is gone by then.
    bite->onComplete.add(
        [self = eng::Ref<PlayerSpine>(this), done = std::move(done)](eng::TrackEntry&) {
            if (self) self->ClearFoodAttachments();
            if (done) done();
        });
}

void PlayerSpine::onServeDone() {
    flagServing_ = false;
    if (skeletonAnim_) skeletonAnim_->timeScale = 1;
    // Matches the idle queued behind the serve, so a later SetupSkin restarts that and not the
    // serve.
    animation_ = kIdle;
}

bool PlayerSpine::SetFoodAttachment(TileType type) {
    if (numFoodOnPlate_ >= kPlateSize) return false;
    // The same food twice running is refused. Dairy then meat fills food_tiles with tile_yellow
    // and food_tiles2 with tile_red; a second dairy straight after the first changes nothing.
    if (type == lastTileType_ || !flagCanAddFood_) return false;
    ++numFoodOnPlate_;
    lastTileType_ = type;
    const char* attachment = plateAttachment(type);
    if (!attachment) return false;
    setSlot(kPlateSlots[numFoodOnPlate_ - 1], attachment);
    return true;
}

void PlayerSpine::ClearFoodAttachments() {
    if (numFoodOnPlate_ == 0) return;
    numFoodOnPlate_ = 0;
    // Forgets the last food, so the next plate may start with the same type.
    lastTileType_ = TileType::TileBlank;
    for (const char* slot : kPlateSlots)
        setSlot(slot, "");
}

}  // namespace app
