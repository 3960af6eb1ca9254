#include "app/ui/firstrun/ScreenIntroTruckSelect.h"

#include <nlohmann/json.hpp>

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/battle/TruckSpinePVP.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenTransition.h"
#include "app/common/TransitionQueue.h"
#include "app/data/Database.h"
#include "app/data/RecipeData.h"
#include "app/data/TimeManager.h"
#include "app/data/TruckData.h"
#include "app/data/online/MatchProfile.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

constexpr const char* kRandom = "def";
constexpr std::string_view kAvatarRig = "avatar";

void setStep(eng::CanvasGroup* group, bool on) {
    if (!group) return;
    group->setInteractable(on);
    group->setBlocksRaycasts(on);
    group->setAlpha(on ? 1.0f : 0.0f);
    group->gameObject().setActive(on);
}

int pick(int min, int max) {
    return pw::Random::randomInt(min, max + 1, kRandom);
}

// The stage's avatar rig from the avatar data package, read when the screen
// starts (the first run's one opening of it).
std::shared_ptr<const eng::SkeletonData> avatarRig() {
    eng::AssetPackage* package = AvatarPackages::avatarDataBundle().get();
    std::optional<std::string> text =
        package ? package->loadSkeletonText(kAvatarRig) : std::nullopt;
    if (!text) {
        eng::Log::warning("[ScreenIntroTruckSelect] No avatar rig: the chef is drawn without it");
        return nullptr;
    }
    return eng::SkeletonData::fromJson(*text, kAvatarRig).data;
}

}  // namespace

void ScreenIntroTruckSelect::awake() {}

void ScreenIntroTruckSelect::start() {
    pw::Screen::start();
    // The template's references are bound once it is built: set up here.
    mark(nullptr, genderSelectIcons.data(), 2);
    mark(nullptr, skinColorSelectIcons.data(), kSkinTones);
    mark(nullptr, truckSelectIcons.data(), kTrucks);
    currentGender_ = 1;
    currentSkinColor_ = 4;
    currentTruckID_ = -1;
    flagConfirmOpen_ = false;
    OnTruckSelect(1);
    showStep(false);
    if (confirmWindowContainer) confirmWindowContainer->setActive(false);
    const std::shared_ptr<const eng::Template>& prefab = AvatarPackages::AvatarPrefab();
    if (prefab && avatarCreatorContainer) {
        PlayerSpine::registerType();
        eng::GameObject* object = eng::instantiate(world(), *prefab, avatarCreatorContainer);
        avatarSpine_ = object ? object->getComponent<PlayerSpine>() : nullptr;
        if (avatarSpine_) {
            if (auto rig = avatarRig(); rig && !avatarSpine_->HasRig())
                avatarSpine_->SetSkeletonData(rig);
            if (eng::RectTransform* rect = object->rectTransform()) {
                rect->setAnchors({0.5f, 0}, {0.5f, 0});
                rect->setPivot({0.5f, 0});
                rect->setAnchoredPosition({0, 0});
            }
            object->transform().setLocalScale({1.3f, 1.3f, 1});
            avatarSpine_->PlayPlayerIdle();
        } else if (object) {
            world().destroy(object);
        }
    } else {
        eng::Log::warning("[ScreenIntroTruckSelect] No avatar template: the chef is not shown");
    }
    AdjustBackgroundPosition.raise(465);
    OnGenderSelect(currentGender_);
}

void ScreenIntroTruckSelect::mark(const eng::GameObject* chosen, eng::GameObject* const* row,
                                  int count) {
    for (int i = 0; i < count; ++i)
        if (row[i]) row[i]->setActive(row[i] == chosen);
}

void ScreenIntroTruckSelect::dressAvatar() {
    const Save::PlayerData* player = Database::PlayerData();
    if (avatarSpine_ && player) avatarSpine_->SetCustomSkin(MatchProfile::Look(*player));
}

void ScreenIntroTruckSelect::OnGenderSelect(int genderId) {
    if (flagConfirmOpen_ || genderId < 0 || genderId > 1) return;
    currentGender_ = genderId;
    mark(genderSelectIcons[static_cast<std::size_t>(genderId)], genderSelectIcons.data(), 2);
    if (Save::PlayerData* player = Database::PlayerData()) {
        player->setAvatarBrowStyleID(genderId + 1);
        // A change of body type dresses the chef in the base clothes of that type.
        if (player->FlagIsMale() != (genderId == 0)) {
            player->setFlagIsMale(genderId == 0);
            player->setAvatarShirtStyleID(genderId == 0 ? 1 : 15);
            player->setAvatarHairStyleID(genderId == 0 ? 1 : 14);
        }
    }
    OnSkinToneSelect(currentSkinColor_);
}

void ScreenIntroTruckSelect::OnSkinToneSelect(int skinId) {
    if (flagConfirmOpen_ || skinId < 1 || skinId > kSkinTones) return;
    currentSkinColor_ = skinId;
    mark(skinColorSelectIcons[static_cast<std::size_t>(skinId - 1)], skinColorSelectIcons.data(),
         kSkinTones);
    if (Save::PlayerData* player = Database::PlayerData()) player->setAvatarSkinColorID(skinId);
    dressAvatar();
}

void ScreenIntroTruckSelect::OnRandomizeAppearance() {
    Save::PlayerData* player = Database::PlayerData();
    if (flagConfirmOpen_ || !player) return;
    const bool male = player->FlagIsMale();
    player->setAvatarHairColorID(pick(1, 17));
    player->setAvatarHairStyleID(male ? pick(1, 13) : pick(14, 22));
    player->setAvatarMouthStyleID(pick(1, 2));
    dressAvatar();
}

void ScreenIntroTruckSelect::OnRandomizeClothing() {
    Save::PlayerData* player = Database::PlayerData();
    if (flagConfirmOpen_ || !player) return;
    const bool male = player->FlagIsMale();
    player->setAvatarShirtStyleID(male ? pick(1, 14) : pick(15, 29));
    player->setAvatarShirtColorID(pick(0, 23));
    player->setAvatarPantStyleID(pick(1, 18));
    player->setAvatarShoeStyleID(pick(1, 45));
    dressAvatar();
}

void ScreenIntroTruckSelect::OnTruckSelect(int truckId) {
    if (truckId == currentTruckID_ || flagConfirmOpen_ || truckId < 0 || truckId >= kTrucks) return;
    currentTruckID_ = truckId;
    mark(truckSelectIcons[static_cast<std::size_t>(truckId)], truckSelectIcons.data(), kTrucks);
    const bool replacing = truckModel_ != nullptr;
    if (truckModel_) {
        eng::GameObject* old = truckModel_;
        TruckSpine* spine = old->getComponent<TruckSpinePVP>();
        if (spine)
            spine->PlayOutOnHubAnimation([this, old] { world().destroy(old); });
        else
            world().destroy(old);
        truckModel_ = nullptr;
    }
    const TruckData* data = world().service<Database>() ? Database::Trucks().get(truckId) : nullptr;
    eng::AssetStore* store = world().service<eng::AssetStore>();
    if (!data || !store || !avatarTruckParent) return;
    std::shared_ptr<const eng::Template> figure = data->LoadAndGetTruckSpineAsset(*store);
    if (!figure) return;
    TruckSpinePVP::registerType();
    eng::GameObject* object = eng::instantiate(world(), *figure, avatarTruckParent);
    TruckSpinePVP* spine = object ? object->getComponent<TruckSpinePVP>() : nullptr;
    if (!spine) {
        if (object) world().destroy(object);
        return;
    }
    truckModel_ = object;
    const TruckSaveData* record = data->SaveData();
    spine->SetTier(record ? record->Tier() : 1, true);
    spine->ClearRecipes();
    object->transform().setLocalScale({0.9f, 0.9f, 1});
    if (replacing) spine->PlayInOnHubAnimation(nullptr);
}

void ScreenIntroTruckSelect::showStep(bool truckStep) {
    onTruckStep_ = truckStep;
    setStep(avatarCreationGroup, !truckStep);
    setStep(truckSelectionGroup, truckStep);
    if (avatarCreatorContainer) avatarCreatorContainer->setActive(!truckStep);
    if (avatarTruckParent) avatarTruckParent->setActive(truckStep);
    if (backButton) backButton->setActive(truckStep);
}

void ScreenIntroTruckSelect::OnNextClick() {
    if (flagConfirmOpen_) return;
    if (!onTruckStep_) {
        showStep(true);
        return;
    }
    flagConfirmOpen_ = true;
    if (confirmWindowContainer) confirmWindowContainer->setActive(true);
}

void ScreenIntroTruckSelect::OnBackClick() {
    if (flagConfirmOpen_ || !onTruckStep_) return;
    showStep(false);
    OnGenderSelect(currentGender_);
}

void ScreenIntroTruckSelect::CancelAvatarCreation() {
    if (!flagConfirmOpen_ || completing_) return;
    flagConfirmOpen_ = false;
    if (confirmWindowContainer) confirmWindowContainer->setActive(false);
}

void ScreenIntroTruckSelect::CompleteAvatarCreation() {
    if (!flagConfirmOpen_ || completing_) return;
    completing_ = true;
    TransitionQueue* transitions = world().service<TransitionQueue>();
    if (!transitions) {
        eng::Log::error(
            "[ScreenIntroTruckSelect] No transition queue: the choice is kept uncovered");
        completeBehindCover();
        return;
    }
    transitions->OpenTransition(
        kTransitionType, [this] { completeBehindCover(); }, nullptr, false);
}

void ScreenIntroTruckSelect::completeBehindCover() {
    InventoryData* inventory = Database::InventoryData();
    Save::PlayerData* player = Database::PlayerData();
    const TruckData* data = Database::Trucks().get(currentTruckID_);
    if (!inventory || !player || !data) {
        eng::Log::error(
            "[ScreenIntroTruckSelect] The saves are not loaded; the choice is not kept");
        ConstantsEvent::dispatchFlow(FLOW::INTRO_TRUCK_SELECT_CLOSE);
        return;
    }
    TruckSaveData& truck = inventory->GetTruckData(currentTruckID_);
    truck.setOwned(true);
    RecipeSaveData& recipe = inventory->GetRecipeData(data->DefaultRecipeID());
    recipe.setUnlocked(true);
    recipe.setOwned(true);
    const int firstKingdom = Database::Kingdoms().empty() ? 0 : Database::Kingdoms().begin()->first;
    inventory->GetKingdomData(firstKingdom).setUnlocked(true);
    truck.AssignToKingdom(firstKingdom);
    player->setIsFirstPlay(false);
    if (TimeManager* timers = world().service<TimeManager>()) timers->SetDailyRewardTimer(true);
    AdjustBackgroundPosition.raise(0);
    SpawnPlayerAvatar.raise();
    if (Database* database = world().service<Database>()) database->Save(false);
    ConstantsEvent::dispatchFlow(FLOW::INTRO_TRUCK_SELECT_CLOSE);
}

void ScreenIntroTruckSelect::registerType() {
    pw::ScreenTypes::add<ScreenIntroTruckSelect>(
        "ScreenIntroTruckSelect",
        [](ScreenIntroTruckSelect& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            for (int i = 0; i < 2; ++i)
                bindRef(ctx, f, "genderMark" + std::to_string(i), s.genderSelectIcons[i]);
            for (int i = 0; i < kSkinTones; ++i)
                bindRef(ctx, f, "skinMark" + std::to_string(i), s.skinColorSelectIcons[i]);
            for (int i = 0; i < kTrucks; ++i)
                bindRef(ctx, f, "truckMark" + std::to_string(i), s.truckSelectIcons[i]);
            bindRef(ctx, f, "avatarCreationGroup", s.avatarCreationGroup);
            bindRef(ctx, f, "truckSelectionGroup", s.truckSelectionGroup);
            bindRef(ctx, f, "avatarCreatorContainer", s.avatarCreatorContainer);
            bindRef(ctx, f, "avatarTruckParent", s.avatarTruckParent);
            bindRef(ctx, f, "confirmWindowContainer", s.confirmWindowContainer);
            bindRef(ctx, f, "backButton", s.backButton);
            ScreenIntroTruckSelect* self = &s;
            for (int i = 0; i < 2; ++i)
                wireClick(ctx, f, "genderButton" + std::to_string(i),
                          [self, i] { self->OnGenderSelect(i); });
            for (int i = 0; i < kSkinTones; ++i)
                wireClick(ctx, f, "skinButton" + std::to_string(i),
                          [self, i] { self->OnSkinToneSelect(i + 1); });
            for (int i = 0; i < kTrucks; ++i)
                wireClick(ctx, f, "truckButton" + std::to_string(i),
                          [self, i] { self->OnTruckSelect(i); });
            wireClick(ctx, f, "randomLookButton", [self] { self->OnRandomizeAppearance(); });
            wireClick(ctx, f, "randomClothesButton", [self] { self->OnRandomizeClothing(); });
            wireClick(ctx, f, "nextButton", [self] { self->OnNextClick(); });
            wireClick(ctx, f, "backButton", [self] { self->OnBackClick(); });
            wireClick(ctx, f, "noButton", [self] { self->CancelAvatarCreation(); });
            wireClick(ctx, f, "yesButton", [self] { self->CompleteAvatarCreation(); });
        });
}

}  // namespace app
