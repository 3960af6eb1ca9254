/*
 * Carries the part of a results root's life that both kinds share, from claiming Instance to
 * dropping truck packages. awake silences the music and start then queues the results clips, an
 * order that keeps the new clips from being stopped. The derived roots build their figures with
 * createAvatar, and the single-player one runs tweenPosition as a routine to bring its avatar in.
 * At the end onDestroy walks the truck records and lets the derived root choose, through
 * dropsTruckPackage, which loaded packages go.
 */
#include "app/states/GameStateResults.h"

#include <algorithm>

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/data/Database.h"
#include "app/data/TruckData.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"

namespace app {

GameStateResults::~GameStateResults() {
    // Covers a root that goes without onDestroy. The comparison keeps a second root from clearing
    // the first one's claim.
    if (instance_ == this) instance_ = nullptr;
}

void GameStateResults::awake() {
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        eng::Log::error(kOnlyOneRootMessage);
    GameState::awake();
    pw::SoundManager::musicController().StopAll();
}

void GameStateResults::start() {
    if (!resultsMusic.empty()) pw::SoundManager::musicController().Enqueue(resultsMusic);
}

void GameStateResults::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
    // Belongs here and not in the destructor: dropsTruckPackage is pure in this class, and the
    // derived part is already gone when the base destructor runs.
    dropTruckPackages();
}

void GameStateResults::dropTruckPackages() {
    if (!world().service<Database>()) return;
    for (const auto& [id, truck] : Database::Trucks())
        if (truckPackageLoaded(truck) && dropsTruckPackage(truck)) unloadTruckPackage(truck);
}

bool GameStateResults::truckPackageLoaded(const TruckData& truck) const {
    return truck.AssetBundle() != nullptr;
}

void GameStateResults::unloadTruckPackage(const TruckData& truck) {
    truck.UnloadAssetBundle();
}

PlayerSpine* GameStateResults::createAvatar(eng::RectTransform* parent,
                                            eng::Vec2 anchoredPosition) {
    if (!parent) {
        eng::Log::warning("[GameStateResults] No place for an avatar was set with the scene");
        return nullptr;
    }
    // A shared template, so each call makes a separate avatar from it.
    const std::shared_ptr<const eng::Template>& avatar = AvatarPackages::AvatarPrefab();
    if (!avatar) {
        eng::Log::error("[GameStateResults] No avatar template: the avatar is left out");
        return nullptr;
    }
    eng::GameObject* object = eng::instantiate(world(), *avatar, &parent->gameObject());
    PlayerSpine* spine = object ? object->getComponent<PlayerSpine>() : nullptr;
    if (!spine) {
        eng::Log::error("[GameStateResults] The avatar template has no PlayerSpine");
        // Without this the half-made object would stay under the parent with nobody holding it.
        if (object) world().destroy(object);
        return nullptr;
    }
    // The template carries no skeleton of its own: the shared rig draws it.
    if (auto rig = AvatarPackages::AvatarRig(); rig && !spine->HasRig())
        spine->SetSkeletonData(rig);
    if (eng::RectTransform* rect = object->rectTransform())
        rect->setAnchoredPosition(anchoredPosition);
    spine->PlayPlayerIdle();
    return spine;
}

// The curve is held by pointer across frames, so it must outlive the routine. If the object is
// destroyed on the way, the routine ends and done is not called.
eng::Routine GameStateResults::tweenPosition(eng::GameObject* object, eng::Vec2 end, float duration,
                                             const eng::AnimationCurve* curve,
                                             std::function<void()> done) {
    if (!object) co_return;
    // The raw pointer is not used after the first wait; this reference is tested each frame
    // instead.
    eng::Ref<eng::GameObject> target = object;
    float elapsed = 0;
    const eng::Vec3 from = object->transform().localPosition();
    const eng::Vec3 start{from.x, from.y, 0};
    const eng::Vec3 finish{end.x, end.y, 0};
    object->setActive(true);
    // A duration of zero or less skips the loop: the object is activated and done runs, but it is
    // not moved.
    while (elapsed < duration) {
        if (!target) co_return;
        elapsed += world().time().deltaTime;
        // The clamp makes the last frame land on 1: with a duration of 1.2, 0.6 elapsed gives 0.5,
        // and 1.25 gives 1 instead of 1.04.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float p = curve ? curve->evaluate(t) : t;
        eng::Vec3 at = eng::Vec3::lerpUnclamped(start, finish, p);
        // Overrides the interpolated z, so the depth is 500 from the first moved frame on.
        at.z = 500;
        target->transform().setLocalPosition(at);
        co_await eng::nextFrame();
    }
    if (done) done();
    co_await eng::endOfFrame();
}

}  // namespace app
