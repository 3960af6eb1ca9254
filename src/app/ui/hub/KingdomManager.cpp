/*
 * Shows the current kingdom's backdrop and truck and animates the change between kingdoms and
 * between trucks. Events lead to UpdateEquippedTruck(), which matches the truck figure to the save
 * data, and to UpdateKingdomBG(), which paints the layers and may start a slide. update() then
 * advances two timers, driveTime_ for a truck swap and slideTime_ for a kingdom slide, where a
 * negative value means not running. Both share the static IsTweening flag, so whichever ends must
 * not clear it while the other still needs it. Truck figures are kept per kingdom in actors_ and
 * hidden rather than destroyed when the player pages away.
 */
#include "app/ui/hub/KingdomManager.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/battle/TruckSpinePVP.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryItemSaveData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/match/LevelManager.h"
#include "app/ui/ScreenRigs.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/hub/ScreenMainHUB.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {

namespace {

int currentKingdomId() {
    const Save::PlayerData* player = Database::PlayerData();
    return player ? player->KingdomID() : 0;
}

// Null when there is no inventory, the id is negative or the kingdom has no truck parked; callers
// treat all three as an empty kingdom.
const TruckSaveData* truckOf(int kingdomId) {
    InventoryData* inventory = Database::InventoryData();
    if (!inventory || kingdomId < 0) return nullptr;
    return inventory->GetKingdomData(kingdomId).GetTruck();
}

// "kingdoms/pasta" -> "food/kingdom_pasta".
std::string dishSprite(const WorldData& world) {
    const std::string& path = world.backgroundSpriteAssetPath;
    // A path without a slash is used whole, and one ending in a slash gives an empty name and so
    // no dish picture.
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? std::string() : "food/kingdom_" + name;
}

void setAnchorX(eng::GameObject* object, float x) {
    eng::RectTransform* rect = object ? object->rectTransform() : nullptr;
    // The span is one parent width wide: x 0 covers the parent, 1 lies just to its right and -1
    // just to its left, so the slide needs no pixel sizes.
    if (rect) rect->setAnchors({x, 0}, {x + 1, 1});
}

// Fast at first, slowing to the end: 0.5 gives 0.75, and 0 and 1 map to themselves.
float easeOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

KingdomManager::~KingdomManager() = default;

void KingdomManager::awake() {
    listen();
}

void KingdomManager::listen() {
    subscribe(ScreenMainHUB::OnKingdomChange, [this] {
        // The truck comes before the backdrop: UpdateKingdomBG() may start the slide, whose first
        // step moves the current actor to its starting place and so needs the new kingdom's truck
        // to exist.
        UpdateEquippedTruck(false);
        UpdateKingdomBG();
    });
    subscribe(ScreenMainHUB::OnCollectIdleGameCoins, [this] {
        if (TruckSpine* actor = currentActor()) actor->CloseWindow();
    });
    subscribe(ScreenMainHUB::OnIdleGameReadyToCollect, [this] {
        if (TruckSpine* actor = currentActor()) actor->ShowCoins();
    });
    subscribe(ConstantsEvent::eventSetIdleGameStartTime, [this](int kingdomId) {
        if (kingdomId != currentKingdomId()) return;
        TruckSpine* actor = currentActor();
        if (!actor) return;
        // The flag asks for one animated opening. It is used up only when a truck of the current
        // kingdom is there to open, so a start in another kingdom leaves it set.
        if (animateTruckOpening) {
            actor->OpenWindow();
            animateTruckOpening = false;
        } else {
            actor->OpenWindowNoOpeningAnim();
        }
    });
    subscribe(TruckSaveData::OnLevelUpdated, [this](int id, int) {
        TruckSpine* actor = currentActor();
        if (actor && actor->TruckID() == id) UpdateEquippedTruck(false);
    });
    subscribe(RecipeSaveData::OnLevelUpdated, [this](int id, int) {
        const TruckSaveData* truck = truckOf(currentKingdomId());
        if (!truck) return;
        const std::vector<int>& recipes = truck->RecipeIDs();
        // A recipe's level matters here only if the parked truck carries that recipe; others leave
        // the figure alone.
        if (std::find(recipes.begin(), recipes.end(), id) != recipes.end())
            UpdateEquippedTruck(false);
    });
    subscribe(InventoryItemSaveData::OnEquip, [this](bool) {
        if (!isActiveAndEnabled()) return;
        // The flag and timer start before the old truck drives out, so the time limit in update()
        // covers driving out and in together.
        IsTweening = true;
        driveTime_ = 0;
        TruckSpine* actor = currentActor();
        // With no figure to drive out, the new truck comes in right away.
        if (!actor) return UpdateEquippedTruck(true);
        actor->PlayOutOnHubAnimation([this] { UpdateEquippedTruck(true); });
    });
}

void KingdomManager::start() {
    UpdateEquippedTruck(false);
    UpdateKingdomBG();
}

void KingdomManager::onDestroy() {
    // The flag is static and outlives this component, so leaving the hub in mid-animation would
    // otherwise keep it set for the next hub.
    IsTweening = false;
    // The next scenes paint their own backdrop.
    world().drawList().background = eng::Color{0, 0, 0, 1};
}

// An entry in actors_ can outlive its object, so an empty reference counts as no actor, the same
// as a missing entry.
TruckSpine* KingdomManager::currentActor() const {
    auto it = actors_.find(currentKingdomId());
    return it == actors_.end() || !it->second ? nullptr : it->second->getComponent<TruckSpinePVP>();
}

// Builds a truck figure under truckParent without entering it in actors_; the caller decides who
// keeps it. Null means that something needed was missing, and UpdateEquippedTruck() then shows
// truckFallback.
TruckSpine* KingdomManager::makeActor(int truckId) {
    const TruckData* data = world().service<Database>() ? Database::Trucks().get(truckId) : nullptr;
    eng::AssetStore* store = world().service<eng::AssetStore>();
    if (!data || !store || !truckParent) return nullptr;
    std::shared_ptr<const eng::Template> figure = data->LoadAndGetTruckSpineAsset(*store);
    if (!figure) return nullptr;
    TruckSpinePVP::registerType();
    eng::GameObject* object = eng::instantiate(world(), *figure, truckParent);
    TruckSpinePVP* spine = object ? object->getComponent<TruckSpinePVP>() : nullptr;
    if (!spine) {
        eng::Log::error("[KingdomManager] The template of truck " + std::to_string(truckId) +
                        " has no TruckSpinePVP; the truck picture stands in");
        if (object) world().destroy(object);
        return nullptr;
    }
    object->transform().setLocalScale(eng::Vec3::one());
    return spine;
}

// Brings the figure in line with the save: hides other kingdoms' trucks, drops a figure whose
// truck is gone or replaced, builds a missing one, then refreshes tier and recipes. With animate
// set, it also starts the drive in, which clears IsTweening when it ends.
void KingdomManager::UpdateEquippedTruck(bool animate) {
    const int k = currentKingdomId();
    const TruckSaveData* truck = truckOf(k);
    for (auto& [kingdom, object] : actors_)
        if (object && kingdom != k) object->setActive(false);
    if (!truck) {
        if (auto it = actors_.find(k); it != actors_.end()) {
            if (it->second) world().destroy(it->second);
            actors_.erase(it);
        }
        if (truckFallback) truckFallback->setActive(false);
        // No animation will follow to report its end, so the tween is closed here; otherwise an
        // equip would hold IsTweening until the time limit.
        IsTweening = false;
        driveTime_ = -1;
        return;
    }
    TruckSpine* actor = currentActor();
    // After an equip the save may name another truck while the old figure still stands in actors_.
    // The id comparison catches this, and the old figure goes before the new one is built.
    if (actor && actor->TruckID() != truck->ID()) {
        world().destroy(&actor->gameObject());
        actors_.erase(k);
        actor = nullptr;
    }
    if (!actor) {
        actor = makeActor(truck->ID());
        if (actor) actors_[k] = &actor->gameObject();
    }
    if (truckFallback) truckFallback->setActive(actor == nullptr);
    if (!actor) {
        IsTweening = false;
        driveTime_ = -1;
        return;
    }
    // Skipped only for an animated change at an unchanged tier. A plain refresh sets the tier even
    // when it is equal, since a level update arrives this way.
    if (actor->Tier() != truck->Tier() || !animate) actor->SetTier(truck->Tier(), true);
    if (const TruckData* data = truck->ManifestData()) actor->SetRecipeSprites(*data);
    actor->gameObject().setActive(true);
    if (!animate) return;
    eng::Transform& place = actor->gameObject().transform();
    // The resting position is remembered because the truck is moved off by kDriveInOffsetY;
    // update() puts it back once kDriveInHold has run out.
    driveInPlace_ = place.localPosition();
    place.setLocalPosition({0, kDriveInOffsetY, 0});
    drivingIn_ = &actor->gameObject();
    driveInHold_ = kDriveInHold;
    // Clearing the flag is enough: update() sees it on its next pass and stops driveTime_.
    actor->PlayInOnHubAnimation([] { IsTweening = false; });
    if (truckEffectsAnimation && truckEffectsAnimation->valid()) {
        truckEffectsAnimation->gameObject().setActive(true);
        // Pose and tracks are reset so that the effect plays from its beginning even if an earlier
        // run was cut short.
        truckEffectsAnimation->skeleton().setToSetupPose();
        truckEffectsAnimation->state().clearTracks();
        truckEffectsAnimation->state().setAnimation(0, kPoof, false);
    }
}

// Paints one kingdom into one set of layers, so the same code serves the arriving and the
// departing side. An id without world data hides the whole set.
void KingdomManager::drawLayers(Layers& layers, int kingdomId) {
    const WorldData* world = Database::Kingdoms().get(kingdomId);
    if (!world) {
        if (layers.root) layers.root->setActive(false);
        return;
    }
    if (layers.root) layers.root->setActive(true);
    eng::AssetStore* store = this->world().service<eng::AssetStore>();
    const bool opened = store && world->LoadAssetBundle(*store);
    // insert() reports true only for an id not seen before, so each kingdom is logged once however
    // often it is redrawn.
    if (!opened && reportedKingdoms_.insert(kingdomId).second)
        eng::Log::warning("[KingdomManager] The package of kingdom " + std::to_string(kingdomId) +
                          " (" + world->backgroundSpriteAssetPath +
                          ") cannot be opened; the kingdom is drawn with the hub's backdrop");
    auto show = [&](eng::Image* image, const std::string& layer, const std::string& fallback) {
        if (!image) return;
        std::optional<eng::Sprite> sprite;
        if (opened) sprite = world->LoadAndGetBackgroundSpriteAsset(*store, layer);
        // Only the far layer has a fallback picture; the other layers get an empty name and are
        // switched off on the next line.
        image->setSprite(sprite && !sprite->path.empty() ? sprite->path : fallback);
        image->gameObject().setActive(!image->sprite().empty());
    };
    show(layers.far, world->FarBGSpriteName(), backdropSprite);
    show(layers.mid, world->MidBGSpriteName(), std::string());
    show(layers.main, world->MainBGSpriteName(), std::string());
    show(layers.foreground, world->ForegroundSpriteName(), std::string());
    if (layers.dish) layers.dish->setSprite(dishSprite(*world));
}

void KingdomManager::UpdateKingdomBG() {
    const int k = currentKingdomId();
    // The departing kingdom is painted into the second set before lastKingdomID_ is overwritten
    // below. While that id is -1 nothing has been drawn yet, so the first kingdom appears without
    // a slide.
    if (lastKingdomID_ != -1) drawLayers(kingdomCont2, lastKingdomID_);
    drawLayers(kingdomCont, k);
    world().drawList().background = LevelManager::GetKingdomBackgroundColor(k);
    if (lastKingdomID_ != -1 && lastKingdomID_ != k) startSlide(lastKingdomID_);
    lastKingdomID_ = k;
}

// A separate figure is needed because UpdateEquippedTruck() has already hidden the old kingdom's
// own one. That one stays in actors_ for a return visit, while this copy lasts for one slide.
eng::GameObject* KingdomManager::departingCopy(int kingdomId) {
    const TruckSaveData* truck = truckOf(kingdomId);
    TruckSpine* copy = truck ? makeActor(truck->ID()) : nullptr;
    if (!copy) return nullptr;
    copy->SetTier(truck->Tier(), true);
    if (const TruckData* data = truck->ManifestData()) copy->SetRecipeSprites(*data);
    return &copy->gameObject();
}

void KingdomManager::startSlide(int previousKingdomId) {
    IsTweening = true;
    slideTime_ = 0;
    const float d = static_cast<float>(ScreenMainHUB::KingdomSwipeDirection);
    setAnchorX(kingdomCont2.root, 0);
    setAnchorX(kingdomCont.root, d);
    if (kingdomCont2.root) kingdomCont2.root->setActive(true);
    if (kingdomDivider) kingdomDivider->setActive(true);
    // The divider starts at the edge the new kingdom enters from: direction 1 gives 1, the right
    // edge, and -1 gives 0, the left.
    placeDivider(0.5f * d + 0.5f);
    // A slide started before the last one ended would otherwise leave the earlier copy standing.
    if (eng::GameObject* old = departing_.get()) world().destroy(old);
    departing_ = departingCopy(previousKingdomId);
    // A step of zero time puts the trucks at their starting places now, not a frame later.
    slideStep(0);
}

void KingdomManager::placeDivider(float x) {
    eng::RectTransform* rect = kingdomDivider ? kingdomDivider->rectTransform() : nullptr;
    if (rect) rect->setAnchors({x, 0}, {x, 1});
}

void KingdomManager::update() {
    const float dt = world().time().deltaTime;
    if (driveTime_ >= 0) {
        driveTime_ += dt;
        // The drive is over when its callback has cleared the flag, or after kTruckDriveLimit if
        // no callback came, so paging cannot stay blocked.
        if (!IsTweening || driveTime_ > kTruckDriveLimit) {
            if (IsTweening && slideTime_ < 0)
                eng::Log::info(
                    "[KingdomManager] A truck drive did not report its end; paging "
                    "is allowed again");
            // During a kingdom slide the flag belongs to the slide, which clears it itself at its
            // end.
            if (slideTime_ < 0) IsTweening = false;
            driveTime_ = -1;
        }
    }
    if (driveInHold_ >= 0) {
        driveInHold_ -= dt;
        // Runs once, on the frame the hold drops below zero. The reference is checked because the
        // truck may have been destroyed meanwhile.
        if (driveInHold_ < 0)
            if (eng::GameObject* truck = drivingIn_.get())
                truck->transform().setLocalPosition(driveInPlace_);
    }
    if (slideTime_ >= 0) slideStep(dt);
}

void KingdomManager::slideStep(float dt) {
    slideTime_ += dt;
    const float d = static_cast<float>(ScreenMainHUB::KingdomSwipeDirection);
    // Halfway through, p is 0.75. With direction 1 the new kingdom then stands at 0.25, the old
    // one at -0.75 and the divider at 0.25, which is the seam between them. The clamp makes the
    // last step land exactly on 1.
    const float p = easeOut(std::clamp(slideTime_ / KINGDOM_TWEEN_TIME, 0.0f, 1.0f));
    setAnchorX(kingdomCont.root, d * (1 - p));
    setAnchorX(kingdomCont2.root, -d * p);
    placeDivider(0.5f * d + 0.5f - d * p);
    // The old kingdom's truck leaves with its kingdom; the new one comes in with its own.
    if (eng::GameObject* old = departing_.get()) {
        const eng::Vec3 at = old->transform().localPosition();
        old->transform().setLocalPosition({-kTruckSlide * d * p, 0, at.z});
    }
    // Looked up on each step, since an equip or level update can replace the figure during the
    // slide. Its height is kept so that a drive-in offset survives.
    if (TruckSpine* actor = currentActor()) {
        eng::Transform& place = actor->gameObject().transform();
        const eng::Vec3 at = place.localPosition();
        place.setLocalPosition({kTruckSlide * d * (1 - p), at.y, at.z});
    }
    // The end positions have been written by now, so what follows only hides the departing side,
    // removes its truck copy and frees the flag.
    if (slideTime_ < KINGDOM_TWEEN_TIME) return;
    slideTime_ = -1;
    if (kingdomCont2.root) kingdomCont2.root->setActive(false);
    if (kingdomDivider) kingdomDivider->setActive(false);
    if (eng::GameObject* old = departing_.get()) world().destroy(old);
    departing_.reset();
    IsTweening = false;
}

void KingdomManager::registerType() {
    eng::ComponentRegistry::add<KingdomManager>(
        "KingdomManager",
        [](KingdomManager& m, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // Both layer sets use the same field names after their prefix, such as
            // "kingdomContFar" and "kingdomCont2Far"; the bare prefix names the root.
            auto layers = [&](Layers& set, const char* prefix) {
                const std::string p = prefix;
                bindRef(ctx, f, p, set.root);
                bindRef(ctx, f, p + "Far", set.far);
                bindRef(ctx, f, p + "Mid", set.mid);
                bindRef(ctx, f, p + "Main", set.main);
                bindRef(ctx, f, p + "Foreground", set.foreground);
                bindRef(ctx, f, p + "Dish", set.dish);
            };
            layers(m.kingdomCont, "kingdomCont");
            layers(m.kingdomCont2, "kingdomCont2");
            bindRef(ctx, f, "truckParent", m.truckParent);
            bindRef(ctx, f, "truckFallback", m.truckFallback);
            bindRef(ctx, f, "kingdomDivider", m.kingdomDivider);
            bindRef(ctx, f, "truckEffectsAnimation", m.truckEffectsAnimation);
            const std::string rig = eng::jsonString(f, "truckEffectsSkeleton");
            if (!rig.empty()) {
                // The view lives in the hub's template, and its rig in the hub's package.
                std::shared_ptr<const eng::SkeletonData> data =
                    ScreenPackageRig(ctx.world(), "MainHubScreen", rig);
                // Deferred because truckEffectsAnimation is bound only once the template is built.
                // The captured pointer keeps the rig alive until then.
                ctx.afterBuild([&m, data] {
                    if (m.truckEffectsAnimation && data)
                        m.truckEffectsAnimation->setSkeletonData(data);
                });
            }
        });
}

}  // namespace app
