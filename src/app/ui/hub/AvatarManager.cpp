/*
 * Builds the hub's avatar from the shared avatar template and rebuilds or redresses it as events
 * arrive. awake() subscribes to the first-run, collection and avatar-editor events; start() spawns
 * the avatar at once for a player past the first play, while a first-time player gets it from the
 * spawn event. Both ways go through SpawnPlayerAvatar(), whose spawnHeard_ flag keeps a later
 * event from building a second one. Outfit changes come through EquipOutfit(), which replaces the
 * avatar when a costume goes on and keeps it when one comes off.
 */
#include "app/ui/hub/AvatarManager.h"

#include <nlohmann/json.hpp>

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/OutfitData.h"
#include "app/data/online/MatchProfile.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/avatar/ScreenAvatarCustomize.h"
#include "app/ui/collection/CollectionSelection.h"
#include "app/ui/firstrun/ScreenIntroTruckSelect.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace app {

void AvatarManager::awake() {
    subscribe(ScreenIntroTruckSelect::SpawnPlayerAvatar, [this] {
        // The check matters because InstantiatePlayerAvatar() does not remove an existing avatar:
        // a second spawn would leave two under the same parent.
        if (!spawnHeard_) SpawnPlayerAvatar();
    });
    subscribe(ScreenIntroTruckSelect::AdjustBackgroundPosition,
              [this](float y) { AdjustBackgroundPosition(y); });
    subscribe(CollectionSelection::Of(world()).PlayerOutfitEquip, [this] { EquipOutfit(); });
    subscribe(ScreenAvatarCustomize::EnableAvatarHubBG,
              [this](bool open, bool changed) { OnEnableAvatarCustomizeBG(open, changed); });
}

void AvatarManager::start() {
    // The template's references are bound once it is built.
    const Save::PlayerData* player = Database::PlayerData();
    // Without a player record there is no worn outfit to name, so kNoOutfit is passed instead.
    AvatarPackages::UnloadOutfitBundles(player ? player->OutfitID() : AvatarPackages::kNoOutfit);
    if (player && !player->IsFirstPlay()) SpawnPlayerAvatar();
}

void AvatarManager::SpawnPlayerAvatar() {
    // The first-run events are heard no more.
    spawnHeard_ = true;
    InstantiatePlayerAvatar();
}

// Leaves playerAvatar_ as it was when the build fails, and overwrites it without destroying the
// previous object when it succeeds. A caller replacing an avatar must therefore destroy the old
// one first, as EquipOutfit() does.
void AvatarManager::InstantiatePlayerAvatar() {
    const auto& prefab = AvatarPackages::AvatarPrefab();
    const Save::PlayerData* player = Database::PlayerData();
    if (!prefab || !mainHUBAvatarParent || !player) {
        eng::Log::error("[AvatarManager] No avatar template or parent: the hub shows no avatar");
        return;
    }
    PlayerSpine::registerType();
    eng::GameObject* object = eng::instantiate(world(), *prefab, mainHUBAvatarParent);
    PlayerSpine* avatar = object ? object->getComponent<PlayerSpine>() : nullptr;
    if (!avatar) {
        eng::Log::error("[AvatarManager] The avatar template has no PlayerSpine");
        // The object already hangs under the hub's parent, so it has to be removed or it would
        // stay there with nothing pointing to it.
        if (object) world().destroy(object);
        return;
    }
    playerAvatar_ = avatar;
    // The shared rig fills in only when the template brought none. It comes before the look and
    // the idle because both are applied to the rig.
    if (auto rig = AvatarPackages::AvatarRig(); rig && !avatar->HasRig())
        avatar->SetSkeletonData(rig);
    avatar->SetCustomSkin(MatchProfile::Look(*player));
    if (eng::RectTransform* rect = object->rectTransform()) rect->setAnchoredPosition({0, 0});
    avatar->PlayPlayerIdle();
    object->transform().setLocalScale(eng::Vec3::one());
}

void AvatarManager::EquipOutfit() {
    const Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    const int outfit = player->OutfitID();
    // The worn outfit's bundle is loaded before the unload call, which gets the same id, and
    // before the template is read again below.
    AvatarPackages::LoadOutfitAssetBundle(outfit);
    AvatarPackages::UnloadOutfitBundles(outfit);
    if (outfit != AvatarPackages::kNoOutfit) {
        // Read the template again before the old avatar goes.
        const std::shared_ptr<const eng::Template> old = AvatarPackages::AvatarPrefab();
        AvatarPackages::ReloadAvatarDataResources();
        // With no avatar standing there is nothing to preserve, so the build is tried even without
        // a template and InstantiatePlayerAvatar() logs the failure.
        if (AvatarPackages::AvatarPrefab() || !playerAvatar_) {
            if (playerAvatar_) world().destroy(&playerAvatar_->gameObject());
            // Cleared before the rebuild, so that if it fails the AddOutfit call below is skipped
            // instead of reaching the avatar just destroyed.
            playerAvatar_ = nullptr;
            InstantiatePlayerAvatar();
        } else {
            eng::Log::error(
                "[AvatarManager] The avatar template could not be read again; "
                "the avatar there puts the outfit on");
        }
    }
    // Reached on each path: a fresh avatar, an old one kept after a failed template read, and one
    // whose costume was taken off, which gets kNoOutfit.
    if (playerAvatar_) playerAvatar_->AddOutfit(outfit);
    // Taking a costume off is not reported; the events below count equips. An outfit id missing
    // from the table is still reported, with an empty name.
    if (outfit == AvatarPackages::kNoOutfit) return;
    const auto& outfits = Database::Outfits();
    auto it = outfits.find(outfit);
    const std::string name = it == outfits.end() ? std::string() : it->second.Name();
    ConstantsApp::LogAnalyticsEvent("collection_screen", "EquipCostume",
                                    {platform::AnalyticsParameter::text("costume_name", name)});
    ConstantsApp::SendAttributionEvent("af_collection_equip_costume", {{"costume_name", name}});
}

void AvatarManager::OnEnableAvatarCustomizeBG(bool open, bool avatarChanged) {
    if (avatarCustomizeBGObj) avatarCustomizeBGObj->setActive(open);
    // A saved change keeps the worn costume: the look under it changed.
    if (avatarChanged && playerAvatar_) playerAvatar_->RefreshSkinFromSaveData();
    // The refresh above runs whether the editor opens or closes, so on closing the avatar already
    // has its new look when it is shown again.
    if (playerAvatar_) playerAvatar_->gameObject().setActive(!open);
    if (mainHUBTruckParent) mainHUBTruckParent->setActive(!open);
}

void AvatarManager::AdjustBackgroundPosition(float y) {
    // Sets x and z to 0 as well, so an offset given to the background on those axes in the
    // template is lost on the first call.
    if (backgroundTransform) backgroundTransform->transform().setLocalPosition({0, y, 0});
}

void AvatarManager::registerType() {
    if (eng::ComponentRegistry::contains("AvatarManager")) return;
    eng::ComponentRegistry::add<AvatarManager>(
        "AvatarManager", [](AvatarManager& m, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "backgroundTransform", m.backgroundTransform);
            bindRef(ctx, f, "mainHUBAvatarParent", m.mainHUBAvatarParent);
            bindRef(ctx, f, "mainHUBTruckParent", m.mainHUBTruckParent);
            bindRef(ctx, f, "avatarCustomizeBGObj", m.avatarCustomizeBGObj);
        });
}

}  // namespace app
